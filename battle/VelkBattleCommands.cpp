// The player's commands besides skills and capture: party, backpack, run, rest, the background tilt, the
// developer buttons and the two small utilities.
#include "battle/BattleAudio.h"
#include "battle/BattleBackpack.h"
#include "battle/BattleMatchLink.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "battle/VelkBattleTooltip.h"
#include "combat/BattleRules.h"
#include "combat/StatusRules.h"
#include "content/species/MonsterDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/ByEdition.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"

#include <algorithm>

using BattleAudio::Sound;
using BattleScreens::Grey;
using BattleScreens::SetShown;
using BattleScreens::Shown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
// Names the endless bobbing of the party cursor so that reopening the menu can stop the previous
// one.
constexpr const char* kPartyCursorTween = "PARTY_CURSOR_MOVE";

// Moves a piece of an endless band that left on the right behind its twin.
void Wrap(const engine::Ref<engine::GameObject>& piece, const engine::Ref<engine::GameObject>& twin, float limit,
          float length) {
    // The piece is placed by its twin's position rather than at a fixed x, so the overshoot past
    // the limit is kept and no gap opens. With limit and length 1062, a piece at 1070 whose twin
    // is at 8 goes to -1054.
    if (piece && twin && piece->transform().localPosition().x > limit) {
        Vector3 behind = twin->transform().localPosition();
        behind.x -= length;
        piece->transform().SetLocalPosition(behind);
    }
}

// The step is a world-space offset applied once per call, whereas Wrap tests and sets local
// positions.
void Drift(const engine::Ref<engine::GameObject>& piece, Vector3 step) {
    if (piece) {
        piece->transform().SetPosition(piece->transform().position() + step);
    }
}
} // namespace

void VelkBattle::Update() {
    UpdateSteamControl();
    playerAnimator.Update();
    enemyAnimator.Update();
    // When the online timer returns false the rest of the frame is skipped. Both animators have
    // already advanced by then.
    if (IsOnline() && !UpdateOnlineTimer()) {
        return;
    }
    if (const Unit* unit = PlayerUnit()) {
        // The alarm is re-evaluated about twice a second, not every frame. The timer counts down
        // from 0.5 and the check runs on the first frame that finds it at or below zero.
        if (lowHPTimer <= 0) {
            SetAlarm(BattleRules::LowHealthAlarm(unit->hp, unit->maxHP));
            lowHPTimer = 0.5f;
        } else {
            lowHPTimer -= engine::Time::deltaTime();
        }
    }
    UpdateGyroscope();
    // Either a pointer release anywhere or the confirm key closes the notification. The dismissal
    // hides it at once, so one press counts once.
    if (Shown(zarnTrapNotification) && (BattleScreens::PointerReleased() || BattleNavigation::ConfirmPressed())) {
        DismissZarnTrapNotification();
    }
    if (abstractLinesContainer && abstractLinesContainer->activeInHierarchy()) {
        Drift(abstractLine1, abstractLinesMovement);
        Drift(abstractLine2, abstractLinesMovement);
        Drift(abstractRayA1, abstractRayAMovement);
        Drift(abstractRayA2, abstractRayAMovement);
        Drift(abstractRayB1, abstractRayBMovement);
        Drift(abstractRayB2, abstractRayBMovement);
        // All pieces drift before any is wrapped, so each piece is compared with a twin that has
        // already made this frame's step. The last argument is the spacing kept between the two
        // pieces of a band.
        Wrap(abstractLine1, abstractLine2, 1062, 1062);
        Wrap(abstractLine2, abstractLine1, 1062, 1062);
        Wrap(abstractRayA1, abstractRayA2, 1062, 1401);
        Wrap(abstractRayA2, abstractRayA1, 1062, 1401);
        Wrap(abstractRayB1, abstractRayB2, 1401, 1401);
        Wrap(abstractRayB2, abstractRayB1, 1401, 1401);
    }
    // The store can be opened over the selector, so the golden count is rewritten each frame while
    // the selector is visible instead of only when it opens.
    if (Shown(zarnTrapSelector) && goldenZarnTrapAmountLabel && VelkSaveData::current) {
        goldenZarnTrapAmountLabel->SetText(std::to_string(VelkSaveData::current->GetGoldenTraps()));
    }
}

void VelkBattle::UpdateGyroscope() {
    if (!gyroEnabled) {
        return;
    }
    // The abstract background may shift less far in the negative direction than the others. The
    // positive limit of 9 is the same for both.
    const float low = backgroundToUse == "abstract" ? -9.0f : -20.0f;
    // The rotation rate is accumulated at half strength, then clamped. From 8.8, a rate of 2 would
    // give 9.8 and is held at 9, so turning back takes effect at once.
    gyroscopeHorizontalMovement =
        std::clamp(gyroscopeHorizontalMovement + 0.5f * engine::Gyroscope::rotationRateUnbiased().y, low, 9.0f);
    gyroscopeVerticalMovement = 0;
    const float h = gyroscopeHorizontalMovement;
    // Each layer is placed from its stored home position rather than its current one, so errors
    // can't build up. With home x 100, factor 3.5 and h 4, the layer sits at 86.
    const auto tilt = [h](const engine::Ref<engine::GameObject>& layer, Vector3 home, float factor) {
        if (layer) {
            layer->transform().SetLocalPosition({home.x - factor * h, home.y, home.z});
        }
    };
    // The factors differ to give depth: for the same tilt the sky moves farthest and the cover
    // least.
    tilt(cover, coverOriginalPosition, 3.5f);
    tilt(ground, groundOriginalPosition, 4.5f);
    tilt(sky, skyOriginalPosition, 5.1f);
}

void VelkBattle::PartyButtonPressed(bool force) {
    if (tutorial >= 0) {
        RefusePress();
        return;
    }
    Sound("Select", 0);
    SetShown(partyMenu, true);
    // A forced choice hides the exit. PartySlotPressed later reads this button's visibility to
    // tell a voluntary switch from a forced one, so the two must stay in step.
    SetShown(partyExitButton, !force);
    if (partyCursor) {
        // The cursor may still hang under the slot it marked last time. It is taken back and
        // hidden first, and reappears only if the active monster's slot is found below.
        partyCursor->transform().SetParent(&gameObject().transform());
        if (auto* image = partyCursor->GetComponent<engine::Image>()) {
            image->SetColor({1, 1, 1, 0.7f});
        }
        partyCursor->SetActive(false);
    }
    // Without this, each opening of the menu would add another endless bob to the same cursor.
    engine::Tweens::Kill(kPartyCursorTween);
    const Party* party = VelkSaveData::current ? &VelkSaveData::current->playerParty : nullptr;
    const int size = party ? static_cast<int>(party->units.size()) : 0;
    for (int i = 0; i < static_cast<int>(partySlots.size()); ++i) {
        const engine::Ref<engine::GameObject>& slot = partySlots[static_cast<std::size_t>(i)];
        if (!slot) {
            continue;
        }
        // Slots past the end of the party are switched off. With three units, indices 0 to 2 are
        // filled and the rest are hidden.
        slot->SetActive(i < size);
        if (i >= size) {
            continue;
        }
        const Unit& unit = *party->units[static_cast<std::size_t>(i)];
        FillPartySlot(*slot, unit, ByEdition(0.65f, 1.0f));
        // Experience is written here and not in FillPartySlot, so that the shared filler leaves
        // this label alone for its other users.
        if (engine::Text* exp = BattleScreens::Find<engine::Text>(*slot, "EXPLabel")) {
            exp->SetText("<color=#ffffff>EXP</color> " + std::to_string(unit.exp) + " <color=#ffffff>/</color> " +
                         std::to_string(unit.nextEXP));
            exp->gameObject().SetActive(true);
        }
        auto* group = slot->GetComponent<engine::CanvasGroup>();
        auto* button = slot->GetComponent<engine::Button>();
        // The monster already fighting is dimmed and can't be picked; PartySlotPressed also
        // ignores its index.
        if (i == playerMonsterIndex) {
            if (group) {
                group->SetAlpha(0.7f);
            }
            if (button) {
                button->SetInteractable(false);
            }
            if (TouchPartyCursor() && partyCursor) {
                partyCursor->transform().SetParent(&slot->transform(), false);
                partyCursor->transform().SetLocalPosition({-120, 70, 0});
                partyCursor->transform().SetLocalScale(Vector3::One());
                partyCursor->SetActive(true);
                auto bob = NewSequence();
                // The two moves are relative and cancel out, 20 to the left and 20 back, so the
                // endless loop never wanders from its starting point.
                bob->Append(TransformTweens::LocalMoveX(partyCursor->transform(), -20, 0.7f, true)->SetRelative());
                bob->Append(TransformTweens::LocalMoveX(partyCursor->transform(), 20, 0.7f, true)->SetRelative());
                bob->SetLoops(engine::Tween::kEndless)->SetId(kPartyCursorTween);
            }
        } else {
            // A fallen monster stays visible at half strength, but its button is disabled.
            const bool standing = unit.hp > 0;
            if (group) {
                group->SetAlpha(standing ? 1.0f : 0.5f);
            }
            if (button) {
                button->SetInteractable(standing);
            }
        }
    }
    KeysOnPartyMenu();
}

void VelkBattle::FillPartySlot(engine::GameObject& slot, const Unit& unit, float pictureScale) {
    // The upper-case name is both the text shown and the key for the metadata and the picture.
    const std::string name = engine::Utf8::ToUpper(unit.name);
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    if (engine::Image* picture = BattleScreens::Find<engine::Image>(slot, "MonsterDisplay")) {
        BattleScreens::ShowSprite(*picture, VelkCache::GetDatabaseFrameSprite(name));
        picture->transform().SetLocalScale({pictureScale, pictureScale, 1});
    }
    if (engine::Image* element = BattleScreens::Find<engine::Image>(slot, "ElementDisplay")) {
        // An unknown species passes no sprite, where reading its element would dereference null.
        BattleScreens::ShowSprite(*element, species ? VelkCache::GetElementIconSprite(species->element) : nullptr);
    }
    const auto set = [&slot](const char* child, const std::string& text) {
        if (engine::Text* label = BattleScreens::Find<engine::Text>(slot, child)) {
            label->SetText(text);
        }
    };
    set("Name", name);
    set("Level", "<color=#ffc000>Lv</color> " + std::to_string(unit.level));
    set("HPLabel", std::to_string(unit.hp) + "/" + std::to_string(unit.maxHP));
    set("StaminaLabel", std::to_string(unit.mp) + "<color=#ffffff>/</color>" + std::to_string(unit.maxMP));
    // The bar is filled from the same two numbers as the HP label, so both show the same state.
    if (engine::GameObject* bar = BattleScreens::FindObject(slot, "HPBar")) {
        BattleScreens::FillHealthBar(*bar, unit.hp, unit.maxHP);
    }
    if (engine::Image* rebirth = BattleScreens::Find<engine::Image>(slot, "RebirthBox")) {
        rebirth->SetEnabled(unit.rebirths > 0);
    }
}

void VelkBattle::PartyExitButtonPressed() {
    Sound("Back", 0);
    SetShown(partyMenu, false);
    KeyCursorTo(6);
}

void VelkBattle::PartySlotPressed(int index) {
    // Presses without a party, outside its range or on the active monster are ignored silently.
    // The range is checked before the unit is read.
    if (!playerParty || index < 0 || index >= static_cast<int>(playerParty->units.size()) ||
        index == playerMonsterIndex) {
        return;
    }
    const Unit& unit = *playerParty->units[static_cast<std::size_t>(index)];
    // A fallen monster can't be summoned, even if the press gets past the disabled button.
    if (unit.hp <= 0) {
        Sound("OLD-ERROR", 0);
        return;
    }
    // PartyButtonPressed hides the exit button for a forced choice, so a visible one means the
    // player chose to switch. It is read before the menu is closed below.
    const bool voluntary = Shown(partyExitButton);
    Sound("OLD-SELECT", 1);
    HideCommandBoxes();
    SummonBattler(true, index, true, false, false);
    SetShown(partyMenu, false);
    KeyCursorOff();
    // Offline, a voluntary switch costs the turn and the enemy acts next, while replacing a fallen
    // monster leaves the turn with the player.
    bool enemyNext = voluntary;
    if (IsOnline()) {
        engine::Json command = engine::Json::MakeObject();
        if (voluntary) {
            // Online the same rule holds for a voluntary switch: the opponent gets the turn, and
            // the command marks it as not forced.
            GiveOpponentTurn();
            command.Set("TYPE", "SUMMON_BATTLER_FREE");
            command.Set("INDEX", std::to_string(index));
            command.Set("FORCED", "FALSE");
        } else {
            const Unit* enemy = EnemyUnit();
            bool localFirst = true;
            // After a forced switch the faster monster starts: speed 50 against 42 gives the local
            // player the turn and leaves enemyNext false. With equal speed, or without an enemy,
            // the match link decides.
            if (enemy && unit.speed != enemy->speed) {
                localFirst = unit.speed > enemy->speed;
            } else {
                localFirst = online->DoesCurrentPlayerGetTheFirstTurn(*playerParty);
            }
            if (localFirst) {
                GiveLocalTurn();
            } else {
                GiveOpponentTurn();
            }
            enemyNext = !localFirst;
            command.Set("TYPE", "SUMMON_BATTLER_FORCED");
            command.Set("INDEX", std::to_string(index));
            command.Set("FORCED", "TRUE");
        }
        // The opponent is told only after the local turn has been settled, with the index sent as
        // text.
        online->SendCommand(command);
    }
    // The turn continues after 2.3 s, which leaves time for the summoning to play.
    After(2.3f, [this, enemyNext] { SkillExecutionFinished(enemyNext); });
}

void VelkBattle::ItemsButtonPressed() {
    if (tutorial >= 0) {
        RefusePress();
        return;
    }
    // Items are barred in online matches and wherever the battle disallows them. The button is
    // greyed to show that, which the tutorial refusal above does not do.
    if (IsOnline() || !allowItems) {
        Grey(inventoryButtonDisplay);
        Sound("OLD-ERROR", 0);
        return;
    }
    Sound("Select", 0);
    KeyCursorOff();
    BattleBackpack* items = BattleBackpack::Current();
    engine::GameObject* backpack = items ? items->Open(*this, gameObject().transform()) : nullptr;
    if (!backpack) {
        return;
    }
    // The handle marks the backpack as open. InventoryClosed destroys the object through it and
    // does nothing when it is empty.
    inventoryScreen = engine::Ref<engine::GameObject>(backpack);
}

void VelkBattle::InventoryClosed(bool usedAnItem) {
    // The empty handle makes a second close call harmless, since it is cleared as soon as the
    // screen is destroyed.
    if (!inventoryScreen) {
        return;
    }
    if (BattleOpener* opener = BattleOpener::Current()) {
        opener->HideTopMenu();
    }
    engine::GameObject::Destroy(inventoryScreen.get());
    inventoryScreen = nullptr;
    // Using an item costs the turn: the boxes stay hidden and the enemy follows after a second.
    // Closing without using one simply brings the commands back.
    if (usedAnItem) {
        HideCommandBoxes();
        RefreshStatusBoxes();
        After(1.0f, [this] { SkillExecutionFinished(true); });
        return;
    }
    SetShown(actionsBox, true);
    SetShown(skillsBox, true);
    // The capture box returns only in wild battles that allow capturing, so it can't be restored
    // with the others unconditionally.
    SetShown(captureBox, !trainerBattle && allowCapture);
    KeyCursorTo(5);
}

void VelkBattle::RunButtonPressed() {
    // Trainer battles, the tutorial and battles that forbid escape all refuse in the same way,
    // with the button greyed.
    if (trainerBattle || tutorial >= 0 || !allowRun) {
        Grey(runButtonDisplay);
        RefusePress();
        return;
    }
    Sound("Select", 0);
    SetShown(runScreen, true);
    for (const auto& button : {runYesButton, runNoButton}) {
        if (button) {
            // RunYesPressed shrinks both buttons to nothing, so they are put back to full size
            // whenever the prompt opens.
            button->transform().SetLocalScale(Vector3::One());
        }
    }
    KeyCursorTo(31);
}

void VelkBattle::RunNoPressed() {
    Sound("Back", 0);
    SetShown(runScreen, false);
    KeyCursorTo(7);
}

void VelkBattle::RunYesPressed() {
    // The buttons take 0.3 s to shrink and could be pressed again meanwhile. The flag keeps a
    // second escape timeline from starting.
    if (runningAway) {
        return;
    }
    KeyCursorOff();
    runningAway = true;
    Sound("Open", 0);
    for (const auto& button : {runYesButton, runNoButton}) {
        if (button) {
            TransformTweens::Scale(button->transform(), 0.0f, 0.3f);
        }
    }
    HideCommandBoxes();
    SetShown(playerStatusBox, false);
    SetShown(enemyStatusBox, false);
    // The label's running animation is stopped before its text changes, so that it can't go on
    // altering the new message.
    engine::Tweens::Kill("RUN_LABEL_ANIMATION");
    if (runLabel) {
        runLabel->SetText(Text("ui/battle", 20));
    }
    // One timeline from the confirmation: the escape at 2.5 s, the fade at 3.9 s, the return at 5.1 s.
    auto escape = NewSequence();
    escape->InsertCallback(2.5f, [this] {
        SetShown(runScreen, false);
        Sound("TransferSound", 2);
        // Monster and shadow share one target and one duration and so leave side by side. The 1.4
        // s move ends at 3.9 s, just as the fade to black begins.
        const Vector3 away{-1000, -100, 0};
        if (playerDisplay) {
            engine::ColorTweens::Alpha(*playerDisplay, 0.0f, 1.0f);
            TransformTweens::LocalMove(playerDisplay->transform(), away, 1.4f);
        }
        if (playerShadow) {
            if (auto* image = playerShadow->GetComponent<engine::Image>()) {
                engine::ColorTweens::Alpha(*image, 0.0f, 1.0f);
            }
            TransformTweens::LocalMove(playerShadow->transform(), away, 1.4f);
        }
    });
    escape->InsertCallback(3.9f, [this] {
        if (solidLayer) {
            solidLayer->SetColor({0, 0, 0, 0});
            solidLayer->gameObject().SetActive(true);
            // The fade is complete at 4.9 s, shortly before the battle hands control back to the
            // opener at 5.1 s.
            engine::ColorTweens::Alpha(*solidLayer, 1.0f, 1.0f);
        }
    });
    escape->InsertCallback(5.1f, [] {
        if (VelkSaveData::current) {
            // The switch is written before BattleFinished is called, so it is already set when the
            // opener takes over.
            VelkSaveData::current->SetGlobalSwitch(kBattleWonSwitch, true);
        }
        if (BattleOpener* opener = BattleOpener::Current()) {
            opener->BattleFinished();
        }
    });
}

void VelkBattle::RestingNoPressed() {
    SetShown(restingScreen, false);
}

void VelkBattle::RestingYesPressed() {
    HideCommandBoxes();
    KeyCursor::Clear();
    SetShown(restingScreen, false);
    if (Unit* unit = PlayerUnit()) {
        // The rest takes effect before the label and the status boxes are refreshed, so the boxes
        // show the new values.
        StatusRules::Rest(*unit);
    }
    FloatingLabel(true, Text("ui/battle", 36), {1, 1, 0, 0}, ConvertFontSize(55), {200, -100, 0}, 100, 2);
    RefreshStatusBoxes();
    if (IsOnline()) {
        engine::Json command = engine::Json::MakeObject();
        command.Set("TYPE", "RESTING");
        // Online, the opponent is informed first and then given the turn. The delayed call below
        // runs in both modes, since resting uses up the turn.
        online->SendCommand(command);
        GiveOpponentTurn();
    }
    After(2.0f, [this] { SkillExecutionFinished(true); });
}

// Leaves a ghost of an object that swells to three times scale and fades. The original is not
// touched.
void VelkBattle::EchoObject(engine::GameObject& original) {
    engine::GameObject* copy = engine::GameObject::Instantiate(original, original.transform().parent());
    // Scale and position are copied explicitly so that the ghost starts exactly over the original
    // under the same parent.
    copy->transform().SetLocalScale(original.transform().localScale());
    copy->transform().SetPosition(original.transform().position());
    copy->SetName("ECHO");
    // Only text on the copied object itself is faded; a copy without it just grows until it is
    // removed.
    if (auto* text = copy->GetComponent<engine::Text>()) {
        engine::ColorTweens::Alpha(*text, 0.0f, 1.2f)->SetId(kPostBattleGroup);
    }
    TransformTweens::Scale(copy->transform(), 3.0f, 1.2f)->SetId(kPostBattleGroup);
    // The tweens last 1.2 s, so the copy outlives them and is removed at three seconds.
    engine::GameObject::Destroy(copy, 3.0f);
}

int VelkBattle::ConvertFontSize(int fontSize) {
    // One edition uses the size unchanged. The other takes 60 per cent and drops the fraction, so
    // 55 becomes 33 and 21 becomes 12.
    return ByEdition(static_cast<int>(static_cast<float>(fontSize) * 0.6f), fontSize);
}

void VelkBattle::Previous4Skills() {
    if (!playerParty || playerParty->units.empty()) {
        return;
    }
    Unit& unit = *playerParty->units.front();
    const int s = unit.skills[3];
    // The last skill of the current four is the anchor. With 5, 6, 7, 8 it is 8, which gives 1, 2,
    // 3, 4.
    unit.skills = {s - 7, s - 6, s - 5, s - 4};
    ReloadSkillIcons();
}

void VelkBattle::Next4Skills() {
    if (!playerParty || playerParty->units.empty()) {
        return;
    }
    Unit& unit = *playerParty->units.front();
    const int s = unit.skills[3];
    // The next four start right after the anchor, so 1, 2, 3, 4 becomes 5, 6, 7, 8. Whatever the
    // first three were, the result is consecutive.
    unit.skills = {s + 1, s + 2, s + 3, s + 4};
    ReloadSkillIcons();
}

void VelkBattle::PreviousMonsterPressed() {
    // Stepping back stops at the first entry and does not wrap round to the end.
    monsterIndex = std::max(0, monsterIndex - 1);
    ShowDeveloperMonster();
}

void VelkBattle::NextMonsterPressed() {
    const int last = static_cast<int>(MonsterDatabase::monsterList().size()) - 1;
    // The index stops at the last entry. For an empty list last is -1 and the outer max keeps the
    // index at 0, which ShowDeveloperMonster then rejects.
    monsterIndex = std::max(0, std::min(monsterIndex + 1, last));
    ShowDeveloperMonster();
}

void VelkBattle::ShowDeveloperMonster() {
    const std::vector<std::string> names = MonsterDatabase::monsterList();
    if (!playerParty || playerParty->units.empty() || monsterIndex >= static_cast<int>(names.size())) {
        return;
    }
    // Only the name of the player's front unit is replaced; its level, HP and skills are left as
    // they were.
    playerParty->units.front()->name = engine::Utf8::ToUpper(names[static_cast<std::size_t>(monsterIndex)]);
    // Both sides are summoned again at index 0, so the player's side picks up the new name.
    SummonBattler(true, 0, true, false, false);
    SummonBattler(false, 0, true, false, false);
}

void VelkBattle::AttackButtonPressed() {
    // Both animators play the same clip together, so the two sides can be compared in one press.
    playerAnimator.Play("ATTACK");
    enemyAnimator.Play("ATTACK");
}

void VelkBattle::HitButtonPressed() {
    playerAnimator.Play("HIT");
    enemyAnimator.Play("HIT");
}
