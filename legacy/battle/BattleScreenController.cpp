/*
 * Runs one battle screen from set-up to exit: it picks the two parties, places monsters, fills the
 * status boxes and opens the selectors for party, items and chips. Button and selector callbacks
 * mostly push battle commands and call ExecuteNextCommand, while Update counts down the delays
 * that run the next command, a unit switch or a defeat. The menus flag set by SetMenus keeps the
 * buttons from acting while a selector or a turn is in progress. Every normal exit goes through
 * LeaveBattle, except a successful capture, which puts up its own screen and destroys this one.
 */
#include "legacy/battle/BattleScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "core/save/VelkSaveData.h"
#include "effects/monster/MonsterAnimation.h"
#include "effects/tables/MonsterAnimationSpeeds.h"
#include "effects/tables/MonsterDisplacements.h"
#include "effects/tables/MonsterShadows.h"
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenTransition.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleMenu.h"
#include "legacy/battle/BattleTemplateParts.h"
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/CameraControlX.h"
#include "legacy/battle/CaptureDrive.h"
#include "legacy/battle/ChipSelector.h"
#include "legacy/battle/ItemSelector.h"
#include "legacy/battle/MonsterDataPresenter.h"
#include "legacy/battle/Neptune.h"
#include "legacy/battle/PartySelector.h"
#include "legacy/battle/PostBattle.h"
#include "legacy/battle/PostBattleCaptureScreenController.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/battle/SkillBox.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/CroppedBar.h"
#include "legacy/widgets/JumpTo.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "overworld/VelkMap.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>

namespace {

using C = BattleCommand;

// Seconds Update waits between the choice of a replacement unit and performPartySummon.
constexpr float kSwitchDelay = 0.1f;
constexpr float kDefeatDelay = 2.0f;
constexpr float kRunTransition = 0.7f;
constexpr float kRunTransitionSize = 0.3f;
// Counted from the "Success!" prompt. With kMapAfterTransition added, the map change comes 1.3 +
// 0.45 = 1.75 seconds after it, later than the 1.4 second fade of the fleeing monster.
constexpr float kRunBackAfter = 1.3f;
constexpr float kMapAfterTransition = 0.45f;
constexpr float kRunFade = 1.4f;
constexpr int kRunPromptFrames = 110;
constexpr int kSuccessPromptFrames = 70;
constexpr int kPromptFontSize = 26;
constexpr float kZoomScale = 1.22f;
constexpr float kZoomSeconds = 0.3f;
constexpr float kDarkAlpha = 0.7f;
constexpr float kDarkSeconds = 0.8f;
// Extra master scale for species whose name starts with NEW. Added to the base scales it gives 1 -
// 0.27 = 0.73 for the front view and 1.28 - 0.27 = 1.01 for the back view.
constexpr float kNewSpeciesScale = -0.27f;
// Where the tuning panel's scale slider stands for such a species.
constexpr float kNewSpeciesSlider = 0.4f;
const engine::Color kDarkLabel{0.15f, 0.15f, 0.15f, 1.0f};

// Takes the reference itself so that an unset scene object is skipped; callers can loop over parts
// that a scene may not have.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// An object without a label is left as it is, so callers need not check what a template contains.
void Write(engine::GameObject* object, const std::string& text) {
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(object)) {
        label->SetText(text);
    }
}

// The first object named `name` in the tree under `at`, depth first.
engine::GameObject* FindInTree(engine::Transform& at, std::string_view name) {
    // The starting object itself is not tested. A whole subtree is searched before the next
    // sibling, so a deep match under the first child wins over a direct second child of the same
    // name.
    for (engine::Transform* child : at.children()) {
        if (child->gameObject().name() == name) {
            return &child->gameObject();
        }
        if (engine::GameObject* found = FindInTree(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Accepts a null object, which lets callers chain lookups through optional parts and test only the
// final result.
engine::Transform* Under(engine::GameObject* object, std::string_view path) {
    return object ? object->transform().Find(path) : nullptr;
}

// A bar's progress in whole per cent; an empty bar when the maximum is 0 or less.
int Percent(int value, int maximum) {
    // The fraction is cut off, not rounded: 37 of 80 is 46.25 and shows as 46, and 1 of 250 is 0.4
    // and shows as 0 although the unit still lives. Values above the maximum are not clamped here.
    return maximum > 0 ? static_cast<int>(100.0f / static_cast<float>(maximum) * static_cast<float>(value)) : 0;
}

engine::Vector3 Uniform(float value) {
    return {value, value, value};
}

// The lookup key for species tables: without the trimming and upper case, the same species written
// differently would miss its data, displacement and speed rows.
std::string SpeciesKey(const std::string& name) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(name));
}

} // namespace

// Set before the screen starts. Start takes the party and clears this, so the next battle does not
// meet the same enemy again.
std::shared_ptr<Party> BattleScreenController::enemyPartyToUse;
// Static and not cleared by a battle, so the last chosen background stays until another is set.
std::string BattleScreenController::backgroundToUse = "abstract";
// A negative x mirrors the picture. The mirrored and unmirrored sets must keep their signs,
// because changeExtraMasterScale adjusts x in the opposite direction for the mirrored ones.
const engine::Vector3 BattleScreenController::originalBackScale{-1.28f, 1.28f, 1.28f};
const engine::Vector3 BattleScreenController::originalFrontScale{1, 1, 1};
const engine::Vector3 BattleScreenController::originalFrontScaleForBack{-1, 1, 1};
const engine::Vector3 BattleScreenController::originalBackScaleForBack{1.28f, 1.28f, 1.28f};
const engine::Vector3 BattleScreenController::extraShadowScaleForPlayerMonster{0.28f, 0.28f, 0.28f};
// These working scales are copied from the originals above, so they must stay below them in this
// file. Being static, they also keep the last battle's values until changeExtraMasterScale sets
// them anew.
engine::Vector3 BattleScreenController::backScale = BattleScreenController::originalBackScale;
engine::Vector3 BattleScreenController::frontScale = BattleScreenController::originalFrontScale;
engine::Vector3 BattleScreenController::frontScaleForBack = BattleScreenController::originalFrontScaleForBack;
engine::Vector3 BattleScreenController::backScaleForBack = BattleScreenController::originalBackScaleForBack;

// Invoke finds these methods by name, so each string must match the one used in the delayed calls
// for running away.
BattleScreenController::BattleScreenController() {
    RegisterInvokable("PerformTransitionBackToFieldScreen",
                      &BattleScreenController::PerformTransitionBackToFieldScreen);
    RegisterInvokable("ChangeToVelkMap", &BattleScreenController::ChangeToVelkMap);
}

void BattleScreenController::Awake() {
    if (battlefield) {
        battlefield->AddComponent<CameraControlX>();
    }
    // Looked up by name in the tree and not taken from a scene field, so it has to come before the
    // loop that hides it with the rest of the interface.
    skillBox = engine::Ref<engine::GameObject>(FindInTree(gameObject().transform(), "SkillBox"));
    if (auto* box = skillBox ? skillBox->GetComponent<SkillBox>() : nullptr) {
        box->battleScreenController = this;
    }
    // Everything starts hidden; ShowInterface brings the interface parts back, but the shadows are
    // not among them.
    for (auto* object : {&skillBox, &staminaBar, &battleMenu, &captureButton, &playerStatusBox, &enemyStatusBox,
                         &playerShadow, &enemyShadow}) {
        SetShown(*object, false);
    }
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(300, true);
    }
}

// The order matters: parties first, then back references and rest positions, then sprites, and
// only then the opening commands, which may use all of these.
void BattleScreenController::Start() {
    playerTurn = true;
    // Copied because the shared flag is cleared at the end of this method, while the battle still
    // needs to know.
    trainerBattle = Core::trainerBattle;
    playerMonster = engine::Ref<engine::GameObject>(FindInTree(gameObject().transform(), "PlayerMonster"));
    enemyMonster = engine::Ref<engine::GameObject>(FindInTree(gameObject().transform(), "EnemyMonster"));
    // Only the presence of the handed-over party counts here: it selects Core::playerParty in
    // place of the save's party. It is cleared so that a later battle without one falls back to
    // the save.
    olderParty = static_cast<bool>(Core::battlePlayerParty);
    Core::battlePlayerParty.reset();
    playerParty = olderParty              ? &Core::playerParty
                  : VelkSaveData::current ? &VelkSaveData::current->playerParty
                                          : nullptr;
    // Both openers leave their enemy in the hub; a party handed over directly comes first.
    enemyParty = enemyPartyToUse ? enemyPartyToUse : Core::battleEnemyParty;
    enemyPartyToUse.reset();
    LoadBackground();
    for (engine::GameObject* monster : {playerMonster.get(), enemyMonster.get()}) {
        if (auto* hop = monster ? monster->GetComponent<JumpTo>() : nullptr) {
            hop->battleScreenController = this;
        }
    }
    if (auto* menu = battleMenu ? battleMenu->GetComponent<BattleMenu>() : nullptr) {
        menu->battleScreenController = this;
    }
    if (auto* button = captureButton ? captureButton->GetComponent<SpriteButton>() : nullptr) {
        button->handler = this;
    }
    // The rest positions must be read before any displacement is applied. RestPosition adds the
    // species offset to them, so a later reading would count an offset twice.
    if (playerMonster) {
        originalPlayerMonsterPosition = playerMonster->transform().localPosition();
    }
    if (enemyMonster) {
        originalEnemyMonsterPosition = enemyMonster->transform().localPosition();
    }
    // Loads the pictures of the two units that can enter first. A party that is missing or has no
    // living unit gives -1 and is skipped.
    for (Party* party : {playerParty, enemyParty.get()}) {
        const int first = party ? party->firstLivingUnitIndex() : -1;
        if (first >= 0) {
            if (const auto data =
                    Core::GetMonsterData(SpeciesKey(party->units[static_cast<std::size_t>(first)]->name))) {
                data->loadSprites();
            }
        }
    }
    if (auto* camera = battleground ? battleground->GetComponent<BattlegroundCamera>() : nullptr) {
        camera->MoveToTheCenter();
    }
    // The queue has to be filled before it is started; later commands follow from Update's delay
    // or from the callbacks.
    QueueOpening();
    ExecuteNextCommand();
    // Cleared only after the opening has been queued, so a following wild battle does not count as
    // a trainer battle.
    Core::trainerBattle = false;
    // The field keeps a wild battle out of sight until it has loaded.
    if (FieldScreenController::instance) {
        FieldScreenController::instance->BattleContainerFinishedLoading();
    }
}

void BattleScreenController::LoadBackground() {
    if (backgroundToUse.empty()) {
        backgroundToUse = "route-1";
    }
    // A missing set is allowed: each layer then resolves to a null sprite, so the renderer is
    // emptied and does not keep an old picture.
    const auto set = VelkCache::GetBackgroundSprites(backgroundToUse);
    const auto show = [](const engine::Ref<engine::GameObject>& renderer, std::shared_ptr<engine::Sprite> sprite) {
        if (auto* picture = renderer ? renderer->GetComponent<engine::SpriteRenderer>() : nullptr) {
            picture->SetSprite(std::move(sprite));
        }
    };
    // Returns null both when the whole set is missing and when it merely lacks this layer.
    const auto layer = [&set](const char* name) -> std::shared_ptr<engine::Sprite> {
        if (!set) {
            return nullptr;
        }
        const auto found = set->find(name);
        return found == set->end() ? nullptr : found->second;
    };
    show(backgroundGroundRenderer, layer("ground"));
    show(backgroundSkyRenderer, layer("sky"));
    // The background sets have no corner pictures: every set uses the older screens' pair.
    show(backgroundBottomRightRenderer, LegacyWidgets::SpriteAt("LEGACY/BATTLE/BACKGROUND/bottom-right", {1, 0}));
    show(backgroundBottomLeftRenderer, LegacyWidgets::SpriteAt("LEGACY/BATTLE/BACKGROUND/bottom-left", {0, 0}));
    if (auto* camera = battleground ? battleground->GetComponent<BattlegroundCamera>() : nullptr) {
        camera->CoverTurns(BattleTemplateParts::HalfWidth(), BattleTemplateParts::kHalfHeight);
    }
}

// Drives the three timers of the screen. Each one is an idle value of 0 or less until other code
// sets it, so no separate running flag is needed.
void BattleScreenController::Update() {
    const float dt = engine::Time::deltaTime();
    // A coming defeat takes over the whole update: no command, label change or pending switch runs
    // any more. The 2 seconds are counted here, and the flag below makes sure the battle is left
    // only once.
    if (goingToLose) {
        if (!transitioningToGameOver) {
            goingToLoseTimer += dt;
            if (goingToLoseTimer >= kDefeatDelay) {
                // The animations stop before leaving so that they do not keep running while the
                // owner takes over.
                for (engine::GameObject* monster : {playerMonster.get(), enemyMonster.get()}) {
                    if (auto* animation = monster ? monster->GetComponent<MonsterAnimation>() : nullptr) {
                        animation->SetEnabled(false);
                    }
                }
                transitioningToGameOver = true;
                LeaveBattle(true);
            }
        }
        return;
    }
    if (delayTimer > 0.0f) {
        delayTimer -= dt;
        if (delayTimer <= 0.0f) {
            // Zeroed before the command runs, because that command may set a new delay, which a
            // later reset would wipe out.
            delayTimer = 0.0f;
            ExecuteNextCommand();
        }
    }
    // Any selector or the results screen counts as covering the boxes. The labels are changed only
    // when this state differs from statusBoxLabelsActive, not on each frame.
    const bool covered = partySelector || itemSelector || chipSelector || postBattle;
    if (covered && statusBoxLabelsActive) {
        DarkenStatusBoxLabels();
    } else if (!covered && !statusBoxLabelsActive) {
        LightenStatusBoxLabels();
    }
    if (partySummonUnitDelay > 0.0f) {
        partySummonUnitDelay -= dt;
        if (partySummonUnitDelay <= 0.0f) {
            // Reset first for the same reason as the command delay: the summon may start another
            // one.
            partySummonUnitDelay = 0.0f;
            performPartySummon();
        }
    }
}

// Where a monster stands when idle: its scene position plus the offset of the current unit's
// species. Set the current unit before asking, or the offset belongs to the previous one.
engine::Vector3 BattleScreenController::RestPosition(bool ally) const {
    return ally ? originalPlayerMonsterPosition + PlayerMonsterDisplacementVector()
                : originalEnemyMonsterPosition + EnemyMonsterDisplacementVector();
}

// Puts a unit on the field for one side: marks its species as seen, loads its animation, refreshes
// the boxes, records participation and sets scale, position and speeds. A null unit changes
// nothing.
void BattleScreenController::SummonMonster(const std::shared_ptr<Unit>& unit, bool ally) {
    if (!unit) {
        return;
    }
    const std::string name = SpeciesKey(unit->name);
    // Checked first so that a species already seen is not recorded again.
    if (VelkSaveData::current && !VelkSaveData::current->HasSeenZarnling(name)) {
        VelkSaveData::current->SeeZarnling(name);
    }
    // The sound follows the party slot, counted from 1: the unit at index 0 plays
    // MONSTER_SOUNDS/1. An index below 0 stays silent.
    if (ally && partySummonUnitIndex >= 0 && MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("MONSTER_SOUNDS/" + std::to_string(partySummonUnitIndex + 1), 0);
    }
    engine::GameObject* monster = MonsterOf(ally);
    const auto data = Core::GetMonsterData(name);
    if (data) {
        MonsterDataPresenter::applyOnMonsterAnimation(*data,
                                                      monster ? monster->GetComponent<MonsterAnimation>() : nullptr);
    }
    const auto row = MonsterDisplacements::Get(name);
    // Column 5 is a percentage: 85 gives a shadow scale of 0.85, to which the player's side adds
    // 0.28, so 1.13.
    const float shadowScale = static_cast<float>((*row)[5]) / 100.0f;
    if (ally) {
        updateStatusBoxWithUnit(playerStatusBox.get(), *unit);
        updateStaminaBarWithUnit(*unit);
        if (auto* box = skillBox ? skillBox->GetComponent<SkillBox>() : nullptr) {
            box->LoadSkills({unit->skills.begin(), unit->skills.end()});
        }
        // Must be set before RestPosition is called below, since the displacement is read from the
        // current unit.
        currentPlayerUnit = unit;
        if (playerShadow) {
            playerShadow->transform().SetLocalScale(Uniform(shadowScale + extraShadowScaleForPlayerMonster.x));
            originalPlayerShadowPosition = playerShadow->transform().localPosition();
        }
        // Notes that this party slot faced the current enemy. The enemy branch does the same, so
        // the pair is recorded whichever side enters last. The results screen receives this table.
        if (currentPlayerMonsterUnitIndex >= 0 && currentEnemyUnit) {
            participationTable.Add(currentEnemyUnit, currentPlayerMonsterUnitIndex);
        }
        if (monster) {
            monster->transform().SetLocalPosition(RestPosition(true));
            monster->transform().SetLocalScale(backScale);
        }
        // Species drawn in the newer style ("NEW" names) are shown at a fixed size.
        if (name.rfind("NEW", 0) != 0 || name.find("ANGALO") != std::string::npos) {
            // The drawn width decides the scale: column 4 is the wanted width. With 120 wanted and
            // a picture 150 wide, m is 120 / 150 - 1 = -0.2, and the front scale becomes 0.8. The
            // sprites must therefore be loaded before the summon.
            const float width = data && !data->idleSprites->empty() && data->idleSprites->front()
                                    ? data->idleSprites->front()->Size().x
                                    : 0.0f;
            // No size to scale to, or no picture to measure: the normal size.
            const float m = (*row)[4] > 0 && width > 0.0f ? static_cast<float>((*row)[4]) / width - 1.0f : 0.0f;
            // The slider is offset by 0.5, so an unchanged scale (m = 0) sits at 0.5 and m = -0.2
            // at 0.3.
            SetTuningScaleSlider(m + 0.5f);
            changeExtraMasterScale(m);
        } else {
            SetTuningScaleSlider(kNewSpeciesSlider);
            changeExtraMasterScale(kNewSpeciesScale);
        }
    } else {
        updateStatusBoxWithUnit(enemyStatusBox.get(), *unit);
        currentEnemyUnit = unit;
        if (enemyShadow) {
            enemyShadow->transform().SetLocalScale(Uniform(shadowScale));
            originalEnemyShadowPosition = enemyShadow->transform().localPosition();
        }
        if (currentPlayerMonsterUnitIndex >= 0) {
            participationTable.Add(unit, currentPlayerMonsterUnitIndex);
        }
        if (monster) {
            monster->transform().SetLocalPosition(RestPosition(false));
            // Uses the scale last set by changeExtraMasterScale, which follows the player's unit;
            // the enemy's own width is not measured.
            monster->transform().SetLocalScale(frontScale);
        }
    }
    // Repeats the placing for both sides, since it also applies to a monster whose unit did not
    // change, and then hands each animation its delays.
    MonsterDisplacementUpdated();
    MonsterAnimationSpeedUpdated();
}

void BattleScreenController::SetTuningScaleSlider(float value) {
    // The tuning panel (developer builds) shows the entering unit's scale; it does not rescale again.
    auto* panel = neptune ? neptune->GetComponent<Neptune>() : nullptr;
    // Setting the value without notice keeps the slider's change handler from running, which would
    // feed the scale back in.
    if (panel && panel->scaleSlider) {
        panel->scaleSlider->SetValueWithoutNotify(value);
    }
}

// Applies one extra scale to both monsters and all four views. Where x is negative the value is
// subtracted, so the size grows evenly and the mirroring stays: 0.1 turns the back scale of -1.28,
// 1.28 into -1.38, 1.38.
void BattleScreenController::changeExtraMasterScale(float value) {
    extraMasterScale = value;
    frontScale = originalFrontScale + Uniform(value);
    backScale = {originalBackScale.x - value, originalBackScale.y + value, originalBackScale.z + value};
    frontScaleForBack = {originalFrontScaleForBack.x - value, originalFrontScaleForBack.y + value,
                         originalFrontScaleForBack.z + value};
    backScaleForBack = originalBackScaleForBack + Uniform(value);
    if (playerMonster) {
        playerMonster->transform().SetLocalScale(backScale);
    }
    if (enemyMonster) {
        enemyMonster->transform().SetLocalScale(frontScale);
    }
}

void BattleScreenController::performPartySummon() {
    // The sprites are loaded before the summon is queued because SummonMonster measures the first
    // idle picture to find the scale.
    if (playerParty && partySummonUnitIndex >= 0 &&
        partySummonUnitIndex < static_cast<int>(playerParty->units.size())) {
        if (const auto data = Core::GetMonsterData(
                SpeciesKey(playerParty->units[static_cast<std::size_t>(partySummonUnitIndex)]->name))) {
            data->loadSprites();
        }
    }
    QueuePartySummon(partySummonUnitIndex);
    ExecuteNextCommand();
}

// Redraws a whole box from the unit's present values. It can be called as often as needed: old
// effect icons are removed before the new ones are made.
void BattleScreenController::updateStatusBoxWithUnit(engine::GameObject* statusBox, const Unit& unit) {
    if (!statusBox) {
        return;
    }
    // The labels sit either in the nested container or, without one, directly under the box.
    engine::Transform* container = Under(statusBox, "UI Root/Container");
    engine::GameObject* labels = container ? &container->gameObject() : statusBox;
    const auto label = [labels](const char* name) -> engine::GameObject* {
        engine::Transform* found = labels->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    };
    const std::string name = engine::Utf8::ToUpper(unit.name);
    Write(label("NameLabel"), name);
    Write(label("HPLabel"), std::to_string(unit.hp) + " / " + std::to_string(unit.maxHP));
    Write(label("LevelLabel"), std::to_string(unit.level));
    if (engine::Transform* bar = Under(statusBox, "StatusHPBar")) {
        if (auto* progress = bar->gameObject().GetComponent<HorizontalBar>()) {
            progress->progress = Percent(unit.hp, unit.maxHP);
        }
    }
    // The two boxes mirror each other, so this decides the side from which the tag and the icons
    // are laid out.
    const bool player = statusBox == playerStatusBox.get();
    if (engine::Transform* tag = Under(statusBox, "RarenessTag")) {
        auto* picture = tag->gameObject().GetComponent<engine::SpriteRenderer>();
        // A species the registry lacks shows no tag.
        const auto sprite =
            MonsterDatabase::get(name) ? RarenessTags::get(MonsterDatabase::rarenessForMonster(name)) : nullptr;
        if (picture) {
            picture->SetSprite(sprite);
        }
        if (sprite && sprite->GetTexture()) {
            // Half the picture's width keeps the tag's outer edge in line. A picture 60 wide gives
            // 30, so the tag goes to 115 for the player and -115 for the enemy; a wider one moves
            // towards the middle.
            const int half = sprite->GetTexture()->Width() / 2;
            engine::Vector3 at = tag->localPosition();
            at.x = player ? 145.0f - static_cast<float>(half) : static_cast<float>(half) - 145.0f;
            tag->SetLocalPosition(at);
        }
    }
    // Works on a copy of the child list, because detaching a child changes the list being walked.
    // Detaching also removes the old icon from the box at once, whenever the destruction itself
    // takes effect.
    for (engine::Transform* child : std::vector<engine::Transform*>(statusBox->transform().children())) {
        if (child->gameObject().name() == "StatusEffectBox") {
            child->SetParent(nullptr);
            engine::GameObject::Destroy(&child->gameObject());
        }
    }
    std::vector<std::shared_ptr<engine::Sprite>> icons;
    // The status effect comes first and the buffers follow in their own order, so the effect keeps
    // the outermost place.
    if (unit.currentStatusEffect) {
        icons.push_back(
            LegacyWidgets::SpriteAt("STATUSEFFECTS/" + engine::Utf8::ToUpper(unit.currentStatusEffect->name)));
    }
    for (const SkillBuffer& buffer : unit.buffers) {
        icons.push_back(LegacyWidgets::SpriteAt("BUFFERICONS/" + engine::Utf8::ToUpper(buffer.type)));
    }
    // The icons run inwards from the outer edge in steps of 60: -160, -100, -40 for the player and
    // 160, 100, 40 for the enemy.
    float x = player ? -160.0f : 160.0f;
    for (const auto& icon : icons) {
        engine::GameObject* box = engine::Templates::Instantiate("StatusEffectBox", &statusBox->transform());
        if (!box) {
            break;
        }
        // The next refresh finds old icons by exactly this name; without it they would pile up.
        box->SetName("StatusEffectBox");
        box->transform().SetLocalPosition({x, -150.0f, 0});
        box->transform().SetLocalScale({1, 1, 1});
        if (engine::Transform* sprite = box->transform().Find("SPRITE")) {
            if (auto* picture = sprite->gameObject().GetComponent<engine::SpriteRenderer>()) {
                picture->SetSprite(icon);
            }
        }
        x += player ? 60.0f : -60.0f;
    }
}

// The stamina bar shows mp, in the same whole per cent as the health bar. There is only one such
// bar, so it is called for the player's unit alone.
void BattleScreenController::updateStaminaBarWithUnit(const Unit& unit) {
    if (engine::Transform* bar = Under(staminaBar.get(), "Bar")) {
        if (auto* progress = bar->gameObject().GetComponent<VerticalBar>()) {
            progress->progress = Percent(unit.mp, unit.maxMP);
        }
    }
    if (engine::Transform* label = Under(staminaBar.get(), "Label")) {
        Write(&label->gameObject(), std::to_string(unit.mp) + " / " + std::to_string(unit.maxMP));
    }
}

// Greys the labels of both boxes while a selector or the results cover them. The player's level
// label is also switched off.
void BattleScreenController::DarkenStatusBoxLabels() {
    for (engine::GameObject* box : {playerStatusBox.get(), enemyStatusBox.get()}) {
        for (const char* name : {"NameLabel", "LevelLabel", "HPLabel"}) {
            if (engine::Transform* label = Under(box, std::string("UI Root/Container/") + name)) {
                if (engine::WidgetLabel* text = LegacyWidgets::LabelOf(&label->gameObject())) {
                    text->SetColor(kDarkLabel);
                }
                // Compared as a string_view, since comparing the plain pointers would test
                // addresses and not the text.
                if (box == playerStatusBox.get() && std::string_view(name) == "LevelLabel") {
                    label->gameObject().SetActive(false);
                }
            }
        }
    }
    // Tells Update that the work is done, so it is not repeated until the cover goes away.
    statusBoxLabelsActive = false;
}

// Undoes DarkenStatusBoxLabels and must stay its mirror: a label hidden or coloured there has to
// be restored here.
void BattleScreenController::LightenStatusBoxLabels() {
    for (engine::GameObject* box : {playerStatusBox.get(), enemyStatusBox.get()}) {
        for (const char* name : {"NameLabel", "LevelLabel", "HPLabel"}) {
            if (engine::Transform* label = Under(box, std::string("UI Root/Container/") + name)) {
                if (engine::WidgetLabel* text = LegacyWidgets::LabelOf(&label->gameObject())) {
                    text->SetColor({1, 1, 1, 1});
                }
                if (box == playerStatusBox.get() && std::string_view(name) == "LevelLabel") {
                    label->gameObject().SetActive(true);
                }
            }
        }
    }
    statusBoxLabelsActive = true;
}

// Clears the controls off the field but leaves the commentary visible. Monsters and shadows are
// not touched.
void BattleScreenController::HideInterface() {
    for (auto* object : {&battleMenu, &skillBox, &captureButton, &staminaBar, &playerStatusBox, &enemyStatusBox}) {
        SetShown(*object, false);
    }
    SetShown(commentaryBox, true);
}

// Visibility only: whether the menus react to input is decided separately by SetMenus.
void BattleScreenController::ShowInterface() {
    for (auto* object :
         {&battleMenu, &skillBox, &captureButton, &staminaBar, &playerStatusBox, &enemyStatusBox, &commentaryBox}) {
        SetShown(*object, true);
    }
}

// The targets are fixed values, not steps, so zooming in twice ends at the same place, and zooming
// out returns to scale 1 at 0, 0.
void BattleScreenController::PerformZoom(bool zoomIn) {
    zoomed = zoomIn;
    if (!battlefield) {
        return;
    }
    engine::Transform& place = battlefield->transform();
    auto zoom = engine::Tweens::NewSequence();
    zoom->SetTarget(*battlefield);
    // All three tweens are inserted at time 0, so scaling and moving run together and not one
    // after another.
    zoom->Insert(0, engine::TransformTweens::Scale(place, zoomIn ? kZoomScale : 1.0f, kZoomSeconds));
    zoom->Insert(0, engine::TransformTweens::LocalMoveX(place, zoomIn ? 100.0f : 0.0f, kZoomSeconds));
    zoom->Insert(0, engine::TransformTweens::LocalMoveY(place, zoomIn ? 15.0f : 0.0f, kZoomSeconds));
}

// Fades the layer to 0.7 opacity over 0.8 seconds; PerformClearLayer takes it back to 0 in the
// same time.
void BattleScreenController::PerformDarkLayer() {
    if (auto* layer = animationDarkLayer ? animationDarkLayer->GetComponent<engine::SpriteRenderer>() : nullptr) {
        engine::ColorTweens::Alpha(*layer, kDarkAlpha, kDarkSeconds);
    }
}

void BattleScreenController::PerformClearLayer() {
    if (auto* layer = animationDarkLayer ? animationDarkLayer->GetComponent<engine::SpriteRenderer>() : nullptr) {
        engine::ColorTweens::Alpha(*layer, 0.0f, kDarkSeconds);
    }
}

// Replaces any effect the unit already has, as a unit holds just one. It changes the data only:
// the icon appears with the next updateStatusBoxWithUnit. With no unit on that side nothing
// happens.
void BattleScreenController::InflictStatusEffect(bool ally, const std::string& name, int duration) {
    if (std::shared_ptr<Unit>& unit = ally ? currentPlayerUnit : currentEnemyUnit) {
        unit->currentStatusEffect = StatusEffect{engine::Utf8::ToUpper(name), duration};
    }
}

// The flag and the widgets are switched together: the widgets show and take input by it, and the
// button handlers here test the flag before acting.
void BattleScreenController::SetMenus(bool enabled) {
    skillsCaptureAndMainButtonsActive = enabled;
    if (auto* box = skillBox ? skillBox->GetComponent<SkillBox>() : nullptr) {
        enabled ? box->Enable() : box->Disable();
    }
    if (auto* menu = battleMenu ? battleMenu->GetComponent<BattleMenu>() : nullptr) {
        enabled ? menu->Enable() : menu->Disable();
    }
    if (auto* touch = captureButton ? captureButton->GetComponent<engine::TouchArea>() : nullptr) {
        touch->SetEnabled(enabled);
    }
}

// Turns the menus off before the screen appears. The close handlers turn them on again, while a
// choice that uses up the turn leaves them off.
engine::GameObject* BattleScreenController::OpenSubScreen(const char* templateName) {
    SetMenus(false);
    engine::GameObject* screen = engine::Templates::Instantiate(templateName, root ? &root->transform() : nullptr);
    if (screen) {
        screen->transform().SetLocalScale({1, 1, 1});
    }
    return screen;
}

// With an item, the picker is told what is being used; without one, it is told which unit is
// already fighting. The item is passed as a plain pointer, so its owner must keep it alive while
// the picker is open.
void BattleScreenController::OpenPartySelector(int mode, InventoryEntry* item) {
    engine::GameObject* screen = OpenSubScreen(PartySelector::kTemplate);
    auto* picker = screen ? screen->GetComponent<PartySelector>() : nullptr;
    if (!picker) {
        return;
    }
    partySelector = engine::Ref<engine::GameObject>(screen);
    if (item) {
        picker->itemBeingUsed = item;
    } else {
        picker->currentActivePlayerUnitIndex = currentPlayerMonsterUnitIndex;
    }
    // Static so that Load gets a reference that outlives this call, even when there is no party.
    static Party none;
    picker->Load(playerParty ? *playerParty : none, mode);
    picker->battleScreenController = this;
}

// Hides the screen at once, destroys it and empties the reference, which is what Update and the
// guards test. An empty reference is accepted.
void BattleScreenController::DestroySubScreen(engine::Ref<engine::GameObject>& screen) {
    if (screen) {
        screen->SetActive(false);
        engine::GameObject::Destroy(screen.get());
    }
    screen = nullptr;
}

void BattleScreenController::partyButtonPressed() {
    if (skillsCaptureAndMainButtonsActive) {
        OpenPartySelector(PartySelector::MODE_FREE_SELECT_REPLACEMENT, nullptr);
    }
}

// Opened by the battle and not by a button, so it does not test the menus flag, which may be off
// at that point.
void BattleScreenController::ForcePartySelector() {
    OpenPartySelector(PartySelector::MODE_FORCE_SELECT_REPLACEMENT, nullptr);
}

void BattleScreenController::itemsButtonPressed() {
    if (!skillsCaptureAndMainButtonsActive) {
        return;
    }
    engine::GameObject* screen = OpenSubScreen(ItemSelector::kTemplate);
    if (auto* picker = screen ? screen->GetComponent<ItemSelector>() : nullptr) {
        // Stored only once the picker component is found, since the reference marks the boxes as
        // covered.
        itemSelector = engine::Ref<engine::GameObject>(screen);
        picker->battleScreenController = this;
    }
}

void BattleScreenController::spriteButtonPressed(SpriteButton& button) {
    // The open selector is tested as well as the flag, so a second press cannot stack another one;
    // any button other than the capture button is ignored.
    if (!skillsCaptureAndMainButtonsActive || chipSelector || &button.gameObject() != captureButton.get()) {
        return;
    }
    engine::GameObject* screen = OpenSubScreen(ChipSelector::kTemplate);
    if (auto* chips = screen ? screen->GetComponent<ChipSelector>() : nullptr) {
        screen->transform().SetLocalPosition({0, 0, 0});
        chipSelector = engine::Ref<engine::GameObject>(screen);
        chips->battleScreenController = this;
    }
}

// Shows a timed message whose end is reported to generalPromptBoxCancelled. Only one box is
// remembered, so the previous one must be destroyed before a new prompt is made.
void BattleScreenController::Prompt(const std::string& text, int frames, engine::Color color) {
    engine::GameObject* box =
        engine::Templates::Instantiate(GeneralPromptBox::kTemplate, root ? &root->transform() : nullptr);
    auto* prompt = box ? box->GetComponent<GeneralPromptBox>() : nullptr;
    if (!prompt) {
        return;
    }
    box->transform().SetLocalScale({1, 1, 1});
    prompt->Load(text, false, frames);
    prompt->handler = this;
    if (engine::WidgetLabel* label = LegacyWidgets::LabelOf(prompt->label.get())) {
        label->SetFontSize(kPromptFontSize);
        label->SetColor(color);
    }
    generalPromptBox = engine::Ref<engine::GameObject>(box);
}

void BattleScreenController::runButtonPressed() {
    if (!skillsCaptureAndMainButtonsActive) {
        return;
    }
    SetMenus(false);
    commands.push(C::WithMode("ZOOM", "OUT"));
    ExecuteNextCommand();
    Prompt("Attempting to run...", kRunPromptFrames, {1, 1, 1, 1});
    // False while the first prompt is up and true from "Success!" onwards;
    // generalPromptBoxCancelled uses it to tell the two prompts apart.
    tryingToRun = false;
}

// Switching costs the turn. The summon itself waits 0.1 seconds in Update, after the selector has
// gone.
void BattleScreenController::partySelectorChoseUnitToSummon(int index) {
    if (!partySelector) {
        return;
    }
    DestroySubScreen(partySelector);
    // An index outside the party is treated like closing the selector: the menus come back and the
    // turn is kept.
    if (!playerParty || index < 0 || index >= static_cast<int>(playerParty->units.size())) {
        SetMenus(true);
        return;
    }
    playerTurn = false;
    skillsCaptureAndMainButtonsActive = false;
    // Also picks the entry sound in SummonMonster, so it has to hold the slot before the delay
    // runs out.
    partySummonUnitIndex = index;
    partySummonUnitDelay = kSwitchDelay;
}

// Using an item ends the turn. The boxes are redrawn first because the item may have changed the
// active unit; then come a pause, the zoom out and the status effect check.
void BattleScreenController::partySelectorAppliedItemOnUnit() {
    DestroySubScreen(partySelector);
    if (currentPlayerUnit) {
        updateStatusBoxWithUnit(playerStatusBox.get(), *currentPlayerUnit);
        updateStaminaBarWithUnit(*currentPlayerUnit);
    }
    playerTurn = false;
    SetMenus(false);
    commands.push(C::Wait(0.5f));
    commands.push(C::WithMode("ZOOM", "OUT"));
    commands.push(C::Of("CHECK_STATUS_EFFECT"));
    ExecuteNextCommand();
}

// Closing without a choice costs nothing, so playerTurn stays as it was. The guard ignores a
// second close.
void BattleScreenController::partySelectorCloseButtonPressed() {
    if (partySelector) {
        DestroySubScreen(partySelector);
        SetMenus(true);
    }
}

// The entry is still used after the item selector is destroyed, so it must belong to the inventory
// and not to that screen.
void BattleScreenController::itemSelectorChoseItem(InventoryEntry& item) {
    if (!itemSelector) {
        return;
    }
    DestroySubScreen(itemSelector);
    DestroySubScreen(partySelector);
    OpenPartySelector(PartySelector::MODE_FREE_SELECT_ITEM, &item);
}

void BattleScreenController::itemSelectorCloseButtonPressed() {
    if (itemSelector) {
        DestroySubScreen(itemSelector);
        SetMenus(true);
    }
}

void BattleScreenController::chipSelectorChipChosen(int chip) {
    // Zooms out before the drive opens, which is why captureDriveFailed queues no zoom of its own.
    commands.push(C::WithMode("ZOOM", "OUT"));
    ExecuteNextCommand();
    // The enemy is hidden while the drive is shown; captureDriveFailed shows it again, and success
    // removes the whole battle.
    SetShown(enemyMonster, false);
    SetShown(enemyShadow, false);
    DestroySubScreen(chipSelector);
    DestroySubScreen(captureDrive);
    // Chips 0, 1 and 2 succeed in 40, 65 and 100 per cent of rolls. For another chip the chance is
    // 0, so only a roll of exactly 0 would hit.
    const float chance = chip == 0 ? 40.0f : chip == 1 ? 65.0f : chip == 2 ? 100.0f : 0.0f;
    const float roll = engine::Random::Range(0.0f, 100.0f);
    // A hit sends the drive to 100, a miss to somewhere from 15 to 85. With chip 0 a roll of 55
    // misses, and a second draw of 20 gives 35. The outcome is thus settled before the drive
    // starts.
    const float target = roll <= chance ? 100.0f : 15.0f + engine::Random::Range(0.0f, 70.0f);
    engine::GameObject* screen = OpenSubScreen(CaptureDrive::kTemplate);
    if (auto* drive = screen ? screen->GetComponent<CaptureDrive>() : nullptr) {
        captureDrive = engine::Ref<engine::GameObject>(screen);
        drive->Load(currentEnemyUnit ? Core::GetMonsterData(SpeciesKey(currentEnemyUnit->name)) : nullptr, target);
        drive->battleScreenController = this;
    }
}

void BattleScreenController::chipSelectorCloseButtonPressed() {
    if (chipSelector) {
        DestroySubScreen(chipSelector);
        SetMenus(true);
    }
}

// Ends the battle without LeaveBattle: the party and the caught unit are left in Core, the capture
// screen is made, and this screen goes last.
void BattleScreenController::captureDriveSucceeded() {
    if (playerParty) {
        Core::playerParty.units = playerParty->units;
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
    }
    Core::capturedUnit = currentEnemyUnit;
    DestroySubScreen(captureDrive);
    // Created without a parent, so destroying the battle does not take the capture screen with it.
    engine::GameObject* capture = engine::Templates::Instantiate(PostBattleCaptureScreenController::kTemplate);
    if (capture) {
        capture->transform().SetLocalPosition({0, 0, 20});
        capture->transform().SetLocalScale({1, 1, 1});
        FieldScreenController::postBattleCaptureScreenContainer = engine::Ref<engine::GameObject>(capture);
    }
    // Cleared only if it still points to this battle, so a newer container is not lost.
    if (FieldScreenController::battleScreenContainer.get() == &gameObject()) {
        FieldScreenController::battleScreenContainer = nullptr;
    }
    engine::GameObject::Destroy(&gameObject());
}

// A failed capture costs the turn. The menus remain off from opening the drive, and the queued
// commands carry the battle on.
void BattleScreenController::captureDriveFailed() {
    SetShown(enemyMonster, true);
    SetShown(enemyShadow, true);
    DestroySubScreen(captureDrive);
    playerTurn = false;
    commands.push(C::Wait(0.5f));
    commands.push(C::Of("CHECK_STATUS_EFFECT"));
    ExecuteNextCommand();
}

// Called at the end of both running prompts. The first time it shows "Success!" and starts the
// flight; the second time it goes straight to the transition.
void BattleScreenController::generalPromptBoxCancelled(GeneralPromptBox& box) {
    DestroySubScreen(generalPromptBox);
    if (!tryingToRun) {
        // Running away always succeeds.
        Prompt("Success!", kSuccessPromptFrames, {0, 1, 0, 1});
        runSuccess = true;
        StartRunningAway();
        // The closing of the success prompt leads to the same method, so whichever comes first
        // starts the transition and the other is ignored there.
        Invoke("PerformTransitionBackToFieldScreen", kRunBackAfter);
        tryingToRun = true;
        return;
    }
    PerformTransitionBackToFieldScreen();
}

void BattleScreenController::StartRunningAway() {
    // The shadow's picture is on its first child, so the child count is checked before it is
    // fetched.
    if (auto* shadow = playerShadow && playerShadow->transform().childCount() > 0
                           ? playerShadow->transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>()
                           : nullptr) {
        engine::ColorTweens::Alpha(*shadow, 0.0f, kRunFade);
    }
    if (playerMonster) {
        engine::Transform& place = playerMonster->transform();
        // The target is relative to the present place: 700 to the left and 250 down, over the same
        // time as the fade.
        engine::TransformTweens::LocalMove(place, place.localPosition() + engine::Vector3{-700, -250, 0}, kRunFade);
        if (auto* picture = playerMonster->GetComponent<engine::SpriteRenderer>()) {
            engine::ColorTweens::Alpha(*picture, 0.0f, kRunFade);
        }
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->PlaySoundEffect("TransferSound", 0);
    }
}

void BattleScreenController::PerformTransitionBackToFieldScreen() {
    // Reached both from the delayed call and from the prompt's end. Without this guard the
    // transition and the map change would be started twice.
    if (transitionedBack) {
        return;
    }
    transitionedBack = true;
    // Effects and buffers last for one battle only, so they are removed before the party is used
    // elsewhere.
    if (playerParty) {
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
    }
    engine::ScreenTransition::Wind(kRunTransition, kRunTransitionSize);
    // Delayed so that the change happens once the transition is under way.
    Invoke("ChangeToVelkMap", kMapAfterTransition);
}

// A method without arguments, because Invoke calls it by name; running away does not count as a
// loss.
void BattleScreenController::ChangeToVelkMap() {
    LeaveBattle(false);
}

// Tells the first owner found, in this order: the field, the map, or neither when the battle runs
// as its own scene. Only the field is told whether the battle was lost.
void BattleScreenController::ReturnToOwner(bool lost) {
    if (FieldScreenController::instance) {
        lost ? FieldScreenController::instance->BattleLost() : FieldScreenController::instance->BattleFinished();
    } else if (VelkMap::instance) {
        VelkMap::instance->BattleFinished();
    } else if (engine::SceneManager::ActiveSceneName() == kScene) {
        // Set before loading, so the world screen can see on its start that it follows a battle.
        Core::returningFromBattle = true;
        engine::SceneManager::LoadScene("WorldScreen");
    }
}

void BattleScreenController::LeaveBattle(bool lost) {
    engine::GameObject* battle = &gameObject();
    ReturnToOwner(lost);
    // The owner may already have started destroying the battle in its callback, so this is asked
    // before destroying it here.
    if (!battle->IsBeingDestroyed()) {
        engine::GameObject::Destroy(battle);
    }
}

// Shows the results once; the postBattle reference blocks a second call and makes Update keep the
// labels dark.
void BattleScreenController::ShowPostBattle() {
    if (postBattle) {
        return;
    }
    if (MusicPlayer::instance) {
        MusicPlayer::instance->FadeInSpecialBGM("BATTLE_RESULTS", 2.5f);
        MusicPlayer::instance->PlaySoundEffect("BATTLE_FANFARE", 0);
    }
    // The monsters and shadows are gone for good after this, which is why other methods test these
    // references before use.
    for (auto* object : {&playerMonster, &enemyMonster, &playerShadow, &enemyShadow}) {
        if (*object) {
            engine::GameObject::Destroy(object->get());
        }
    }
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
    SetMenus(false);
    engine::GameObject* screen =
        engine::Templates::Instantiate(PostBattle::kTemplate, root ? &root->transform() : nullptr);
    if (auto* results = screen ? screen->GetComponent<PostBattle>() : nullptr) {
        screen->transform().SetLocalScale({1, 1, 1});
        postBattle = engine::Ref<engine::GameObject>(screen);
        results->battleScreenController = this;
        // An empty party that outlives the call, for the case that no player party was found.
        static Party none;
        results->Load(playerParty ? *playerParty : none, participationTable);
    }
    if (playerParty) {
        playerParty->RemoveStatusEffects();
        playerParty->RemoveBuffers();
    }
}

// Columns 0 and 1 hold the offset for a species on the player's side, columns 2 and 3 the one for
// the enemy's side. Without a unit the offset is zero.
engine::Vector3 BattleScreenController::PlayerMonsterDisplacementVector() const {
    if (!currentPlayerUnit) {
        return {};
    }
    const auto row = MonsterDisplacements::Get(SpeciesKey(currentPlayerUnit->name));
    return {static_cast<float>((*row)[0]), static_cast<float>((*row)[1]), 0};
}

engine::Vector3 BattleScreenController::EnemyMonsterDisplacementVector() const {
    if (!currentEnemyUnit) {
        return {};
    }
    const auto row = MonsterDisplacements::Get(SpeciesKey(currentEnemyUnit->name));
    return {static_cast<float>((*row)[2]), static_cast<float>((*row)[3]), 0};
}

// Both units must be on the field, even though only one is read; otherwise the result is 0. The
// type is matched after trimming and upper-casing, so "idle" works, and an unknown type also gives
// 0.
float BattleScreenController::GetMonsterAnimationSpeed(bool player, const std::string& type) const {
    if (!currentPlayerUnit || !currentEnemyUnit) {
        return 0.0f;
    }
    const auto row = MonsterAnimationSpeeds::Get(SpeciesKey((player ? currentPlayerUnit : currentEnemyUnit)->name));
    const std::string kind = SpeciesKey(type);
    return kind == "IDLE" ? (*row)[0] : kind == "ATTACK" ? (*row)[1] : kind == "HIT" ? (*row)[2] : 0.0f;
}

// Sets positions afresh from the recorded originals and never adds to the current ones, so
// repeated calls do not make a monster drift.
void BattleScreenController::MonsterDisplacementUpdated() {
    if (playerMonster) {
        playerMonster->transform().SetLocalPosition(RestPosition(true));
    }
    if (enemyMonster) {
        enemyMonster->transform().SetLocalPosition(RestPosition(false));
    }
}

void BattleScreenController::MonsterAnimationSpeedUpdated() {
    for (const bool ally : {true, false}) {
        const std::shared_ptr<Unit>& unit = ally ? currentPlayerUnit : currentEnemyUnit;
        auto* animation = MonsterOf(ally) ? MonsterOf(ally)->GetComponent<MonsterAnimation>() : nullptr;
        // A side without a unit or animation is skipped, so this can run while only one monster
        // has entered.
        if (unit && animation) {
            const auto row = MonsterAnimationSpeeds::Get(SpeciesKey(unit->name));
            animation->idleDelay = (*row)[0];
            animation->attackDelay = (*row)[1];
            animation->hitDelay = (*row)[2];
        }
    }
}

// The texture size with the extra scale applied, cut to whole numbers: 200 by 160 at -0.25 gives
// 150 by 120. The base scale of 1.28 for the back view is not included. Without a usable first
// idle picture the result is 0, 0.
engine::Vector2 BattleScreenController::GetMonsterFrameDimensions(bool player) const {
    auto* animation = MonsterOf(player) ? MonsterOf(player)->GetComponent<MonsterAnimation>() : nullptr;
    if (!animation || animation->idleSprites->empty() || !animation->idleSprites->front() ||
        !animation->idleSprites->front()->GetTexture()) {
        return {0, 0};
    }
    const auto& texture = *animation->idleSprites->front()->GetTexture();
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    return {static_cast<float>(static_cast<int>(w + extraMasterScale * w)),
            static_cast<float>(static_cast<int>(h + extraMasterScale * h))};
}

// Stores the value under the player's species and shows it on both shadows. The stored value is
// the plain one: 0.8 is written as 0.8, while the player's shadow is drawn at 0.8 + 0.28 = 1.08.
void BattleScreenController::shadowZoomSliderValueChanged(float value) {
    if (!currentPlayerUnit) {
        return;
    }
    MonsterShadows::Write(SpeciesKey(currentPlayerUnit->name), value);
    if (playerShadow) {
        playerShadow->transform().SetLocalScale(Uniform(value + extraShadowScaleForPlayerMonster.x));
    }
    if (enemyShadow) {
        enemyShadow->transform().SetLocalScale(Uniform(value));
    }
}

// Plays the attack on both monsters at once and touches no turn, command or hit points; doHit does
// the same for the hit animation.
void BattleScreenController::doAttack() {
    for (engine::GameObject* monster : {playerMonster.get(), enemyMonster.get()}) {
        if (auto* animation = monster ? monster->GetComponent<MonsterAnimation>() : nullptr) {
            animation->PerformAttackAnimation();
        }
    }
}

void BattleScreenController::doHit() {
    for (engine::GameObject* monster : {playerMonster.get(), enemyMonster.get()}) {
        if (auto* animation = monster ? monster->GetComponent<MonsterAnimation>() : nullptr) {
            animation->PerformHitAnimation();
        }
    }
}
