/*
 * A tuning panel over the battle screen: it steps through the species, summons the chosen one on
 * both sides, and edits its displacements, animation delays and shadow while the result is on
 * view. Update copies the battle's current values into labels and fields, and CopyLine builds a
 * table row from those fields. Changes go the other way, into the tables or the controller. Start
 * must record the menu positions before HideMenus moves them, since HidePressed restores them from
 * there.
 */
#include "legacy/battle/Neptune.h"

#include "content/species/MonsterDatabase.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/core/Time.h"
#include "engine/input/Clipboard.h"
#include "engine/resources/Resources.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "services/cache/VelkCache.h"

#include <cmath>
#include <cstdio>

namespace {

// The background sets whose grounds the ground button cycles through.
constexpr const char* kGroundSets[] = {"abstract", "cave",    "final", "laboratory",
                                       "route-1",  "route-2", "ruins", "tower"};

void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    if (engine::WidgetLabel* label = object ? LegacyWidgets::LabelOf(object.get()) : nullptr) {
        label->SetText(text);
    }
}

// Three decimals at all times, so 0.08 reads "0.080"; Number below drops trailing zeros, so 12
// reads "12" and 12.5 stays "12.5".
std::string Decimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

void Neptune::Awake() {
    monsterNames = MonsterDatabase::monsterList();
}

void Neptune::Start() {
    monsterIndex = 0;
    if (battleMenu) {
        originalBattleMenuPosition = battleMenu->transform().localPosition();
    }
    if (captureButton) {
        originalCaptureButtonPosition = captureButton->transform().localPosition();
    }
    HideMenus();
    // This holds the guide's own first sprite, which GuidePressed puts back at the end of its
    // cycle.
    originalGroundSprite = guide ? guide->sprite() : nullptr;
    // The list lives in Core and is filled only when empty, so a later panel reuses the sprites
    // already there.
    if (Core::backgroundSpritesToRetainInMemory.empty()) {
        for (const char* set : kGroundSets) {
            std::shared_ptr<engine::Sprite> ground;
            if (const auto layers = VelkCache::GetBackgroundSprites(set)) {
                const auto found = layers->find("ground");
                ground = found == layers->end() ? nullptr : found->second;
            }
            // A set without a ground still adds a null entry, which keeps each index in step with
            // kGroundSets.
            Core::backgroundSpritesToRetainInMemory.push_back(ground);
        }
    }
}

void Neptune::HideMenus() {
    for (const auto* menu : {&battleMenu, &captureButton}) {
        if (*menu) {
            (*menu)->transform().SetLocalScale({0, 0, 0});
            (*menu)->transform().SetLocalPosition({2000, 0, 0});
            (*menu)->SetActive(false);
        }
    }
}

void Neptune::Update() {
    // Nothing is read from the controller until the warm-up time has been counted.
    if (wait < kWarmUp) {
        wait += engine::Time::deltaTime();
        return;
    }
    if (!controller) {
        return;
    }
    const engine::Vector3 front = controller->EnemyMonsterDisplacementVector();
    const engine::Vector3 back = controller->PlayerMonsterDisplacementVector();
    SetText(nameLabel, ShownName());
    SetText(displacementFront, "( " + Number(front.x) + " , " + Number(front.y) + " )");
    SetText(displacementBack, "( " + Number(back.x) + " , " + Number(back.y) + " )");
    // The casts cut towards zero, so 12.7 becomes 12 and -3.5 becomes -3. The labels above show
    // the uncut values, while CopyLine uses these.
    backX = static_cast<int>(back.x);
    backY = static_cast<int>(back.y);
    frontX = static_cast<int>(front.x);
    frontY = static_cast<int>(front.y);
    backIdle = controller->GetPlayerMonsterAnimationSpeed("IDLE");
    backAttack = controller->GetPlayerMonsterAnimationSpeed("ATTACK");
    SetText(backIdleLabel, Decimals(backIdle));
    SetText(backAttackLabel, Decimals(backAttack));
    const engine::Vector2 size = controller->GetMonsterFrameDimensions(true);
    SetText(dimensionsLabel, std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
}

// The name comes from the unit standing in the battle, not from monsterIndex, so table edits go to
// the species on view.
std::string Neptune::ShownName() const {
    return controller && controller->currentPlayerUnit ? controller->currentPlayerUnit->name : "";
}

void Neptune::NexxtPressed() {
    if (monsterNames.empty()) {
        return;
    }
    // Wraps at the end: with 10 names, 9 goes to 0, and BackButtonPressed takes 0 back to 9.
    monsterIndex = monsterIndex + 1 >= static_cast<int>(monsterNames.size()) ? 0 : monsterIndex + 1;
    Summon();
}

void Neptune::BackButtonPressed() {
    if (monsterNames.empty()) {
        return;
    }
    monsterIndex = monsterIndex - 1 < 0 ? static_cast<int>(monsterNames.size()) - 1 : monsterIndex - 1;
    Summon();
}

void Neptune::Summon() {
    // Core lets go of its sprites before the release call, so those no longer used by then can be
    // freed.
    Core::ClearAllMonsterSprites();
    engine::Resources::ReleaseUnused();
    if (!controller) {
        return;
    }
    // Callers must have checked that monsterNames is not empty, as the index is not checked here.
    const std::string& name = monsterNames[static_cast<std::size_t>(monsterIndex)];
    controller->SummonMonster(Core::createUnit(name, kSummonLevel), true);
    controller->SummonMonster(Core::createUnit(name, kSummonLevel), false);
}

// The table is written before the controller is told, so the new value is in place when it reacts.
// WriteDelay keeps the same order.
void Neptune::WriteDisplacement(int index, int value) {
    MonsterDisplacements::Write(ShownName(), index, value);
    if (controller) {
        controller->MonsterDisplacementUpdated();
    }
}

void Neptune::WriteDelay(int index, float value) {
    MonsterAnimationSpeeds::Write(ShownName(), index, value);
    if (controller) {
        controller->MonsterAnimationSpeedUpdated();
    }
}

void Neptune::ScaleSliderChanged() {
    if (controller && scaleSlider) {
        // The slider's 0.5 means no extra scale: 0.75 adds 0.25 and 0.25 takes 0.25 away.
        controller->changeExtraMasterScale(scaleSlider->value() - 0.5f);
    }
}

void Neptune::ShadowScaleSliderChanged() {
    const float v = shadowScaleSlider ? shadowScaleSlider->value() : 0.0f;
    // Halves go to the even neighbour, as the table's own rounding does.
    lastShadowScale = static_cast<int>(std::nearbyint(v * 100.0f));
    SetText(shadowLabel, std::to_string(lastShadowScale));
    if (controller) {
        controller->shadowZoomSliderValueChanged(v);
    }
}

void Neptune::ShadowTypePressed(int type) {
    if (controller) {
        controller->ChangeShadowType(type);
    }
}

void Neptune::Attack() {
    if (controller) {
        controller->doAttack();
    }
}

void Neptune::Hit() {
    if (controller) {
        controller->doHit();
    }
}

void Neptune::ZoomPressed() {
    if (controller) {
        controller->SwitchZoom();
    }
}

void Neptune::GroundPressed() {
    // The cycle wraps to 1 and not to 0, so wrapping never returns to the first set.
    groundIndex = groundIndex + 1 > kLastGround ? 1 : groundIndex + 1;
    // A list shorter than the index leaves the ground as it is.
    if (!controller || groundIndex >= static_cast<int>(Core::backgroundSpritesToRetainInMemory.size())) {
        return;
    }
    if (auto* ground = controller->backgroundGroundRenderer
                           ? controller->backgroundGroundRenderer->GetComponent<engine::SpriteRenderer>()
                           : nullptr) {
        ground->SetSprite(Core::backgroundSpritesToRetainInMemory[static_cast<std::size_t>(groundIndex)]);
    }
}

void Neptune::SetBattleInterface(bool active) {
    for (const auto* part : {&battleMenu, &battleSkillsMenu, &captureButton, &allyBox, &enemyBox, &stamina}) {
        SetActive(*part, active);
    }
}

void Neptune::GuidePressed() {
    // An index of -1 stands for the normal battle view. Each press shows the next guide with the
    // battle interface hidden, and the press after kLastGuide restores the first sprite and the
    // interface.
    ++guideIndex;
    if (guideIndex > kLastGuide) {
        guideIndex = -1;
        if (guide) {
            guide->SetSprite(originalGroundSprite);
        }
        SetBattleInterface(true);
        return;
    }
    if (guide) {
        // An index past the loaded guides clears the sprite, so the step still counts but shows no
        // guide.
        guide->SetSprite(guideIndex < static_cast<int>(guideSprites.size())
                             ? guideSprites[static_cast<std::size_t>(guideIndex)]
                             : nullptr);
        guide->gameObject().SetActive(true);
    }
    SetBattleInterface(false);
}

void Neptune::AnimationBoxPressed() {
    if (animationBox) {
        animationBox->SetActive(!animationBox->activeSelf());
    }
}

void Neptune::HidePressed() {
    // The box alone decides the new state, and each part is set to it instead of being toggled, so
    // parts that had got out of step line up again.
    const bool open = box && box->activeSelf();
    for (engine::GameObject* part : {box.get(), copybutton.get(), nexxxxxt.get(), shadowLabel.get(),
                                     dimensionsLabel.get(), scaleSlider ? &scaleSlider->gameObject() : nullptr,
                                     shadowScaleSlider ? &shadowScaleSlider->gameObject() : nullptr}) {
        if (part) {
            part->SetActive(!open);
        }
    }
    // The tools and the battle menus take turns: opening the tools hides the menus, and closing
    // them undoes the scale, position and inactive state that HideMenus set.
    if (!open) {
        HideMenus();
        return;
    }
    const std::pair<engine::Ref<engine::GameObject>*, engine::Vector3> menus[] = {
        {&battleMenu, originalBattleMenuPosition}, {&captureButton, originalCaptureButtonPosition}};
    for (const auto& [menu, at] : menus) {
        if (*menu) {
            (*menu)->transform().SetLocalScale({1, 1, 1});
            (*menu)->transform().SetLocalPosition(at);
            (*menu)->SetActive(true);
        }
    }
}

// Builds one row in the order back x, back y, front x, front y, frame width, shadow percentage,
// for example data["ABC"] = new int[]{4,-3,10,0,96,50}; The offsets are those of the last Update,
// while the width is asked for now and is 0 without a controller.
std::string Neptune::CopyLine() const {
    const std::string name = monsterIndex >= 0 && monsterIndex < static_cast<int>(monsterNames.size())
                                 ? monsterNames[static_cast<std::size_t>(monsterIndex)]
                                 : "";
    const int width = controller ? static_cast<int>(controller->GetMonsterFrameDimensions(true).x) : 0;
    return "data[\"" + name + "\"] = new int[]{" + std::to_string(backX) + "," + std::to_string(backY) + "," +
           std::to_string(frontX) + "," + std::to_string(frontY) + "," + std::to_string(width) + "," +
           std::to_string(lastShadowScale) + "};";
}

void Neptune::copyy() {
    engine::Clipboard::SetText(CopyLine());
}
