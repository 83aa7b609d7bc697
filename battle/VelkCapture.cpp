/*
 * Runs the screen that follows a capture through timed tween sequences, with the flags
 * zarnlingStored and closing deciding what input may do. Load comes first, because the handlers
 * return early until it has set the unit. The party and storage handlers put that unit into the
 * current save's lists; a full party takes the longer way, where PartySlotPressed remembers an
 * index and PartySwapYesPressed uses it. Each way of storing ends in a delayed callback that sets
 * zarnlingStored. From then on Update takes a pointer release or a confirm as the signal for
 * Close, which fades out, tells the BattleOpener and destroys the object.
 */
#include "battle/VelkCapture.h"

#include "battle/BattleAudio.h"
#include "battle/BattleEffects.h"
#include "battle/BattleNavigation.h"
#include "battle/BattleOpener.h"
#include "battle/BattleScreens.h"
#include "battle/VelkBattle.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/render/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/ByEdition.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

using BattleAudio::Sound;
using BattleScreens::SetShown;
using engine::TransformTweens;
using engine::Vector3;

namespace {
std::string Captured(const Unit& unit) {
    return "<b><color=#ffff00>" + engine::Utf8::ToUpper(unit.name) + "</color></b>";
}

std::string Member(const Unit& unit) {
    return "<b><color=#00a2ff>" + engine::Utf8::ToUpper(unit.name) + "</color></b>";
}

// Replaces every occurrence. The search resumes behind the inserted text, so a value that contains
// the placeholder is not expanded again: with "XXX" at 0 and a value of 5 characters, the next
// search starts at 5. The placeholder must not be empty, since an empty one matches at every
// position.
std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::string Line(int line, const std::string& placeholder, const std::string& value) {
    return Replace(GameStrings::Get("ui/capture", line), placeholder, value);
}

// The idle battle frames of a species; none when it has none.
VelkCache::SpriteListRef IdleFrames(const std::string& name) {
    // A species without a frame set and a set without "IDLE" both end as null.
    const VelkCache::AnimationSetRef frames = VelkCache::GetMonsterFrames(name);
    if (!frames) {
        return nullptr;
    }
    const auto idle = frames->find("IDLE");
    return idle == frames->end() ? nullptr : idle->second;
}

// Runs on a unit before it enters the party or the hatchery, so buffs and status effects from
// battle don't stay with it.
void Clean(Unit& unit) {
    unit.RemoveBuffers();
    unit.RemoveStatusEffects();
}
} // namespace

void VelkCapture::Awake() {
    // The cover is opaque from the start and hides the screen until the sequence in Load fades it.
    if (solidScreen) {
        solidScreen->SetColor(engine::Color::Black());
        solidScreen->gameObject().SetActive(true);
    }
}

void VelkCapture::Load(std::shared_ptr<Unit> captured, engine::GameObject* battleScreen) {
    // The parameter is empty after the move, so everything below reads the member.
    unit = std::move(captured);
    const std::string name = unit ? engine::Utf8::ToUpper(unit->name) : std::string();
    // Without a current save nothing is recorded, but the screen still opens.
    if (const std::shared_ptr<VelkSaveData>& save = VelkSaveData::current; save && unit) {
        if (!save->HasSeenZarnling(name)) {
            save->SeeZarnling(name);
        }
        if (!save->HasCapturedZarnling(name)) {
            save->CaptureZarnling(name);
        }
    }
    if (battleScreen) {
        engine::GameObject::Destroy(battleScreen);
    }
    // Clearing comes before IdleFrames and the later sprite lookups, so what this screen needs is
    // fetched after the battle's entries are gone.
    VelkCache::ClearAll();
    if (monsterDisplay && unit) {
        BattleEffects::Animate(*monsterDisplay, IdleFrames(name), 0.05f, false, false);
        FitMonsterDisplay();
    }
    // The buttons wait inactive at scale zero, which is where the opening's scale tweens start
    // from.
    for (const auto& button : {partyButton, storageButton}) {
        if (button) {
            button->gameObject().SetActive(false);
            button->transform().SetLocalScale(Vector3::Zero());
        }
    }
    // Starts low so that the relative move of 1500 below brings it into place: -1700 ends at -200
    // on tablets, -1660 at -160 elsewhere.
    if (blackWindow) {
        blackWindow->transform().SetLocalPosition({0, tablet ? -1700.0f : -1660.0f, 10});
    }
    if (blackWindowText && unit) {
        blackWindowText->SetText(engine::Utf8::ToUpper(Line(2, "XXX", Captured(*unit))));
    }
    // Each button grows slightly past its final size and then settles back, on tablets 0 to 1.28
    // to 1.25. PartyExitPressed sets the same settled sizes, so change both together.
    const float grown = tablet ? 1.28f : 1.05f;
    const float settled = tablet ? 1.25f : 1.0f;
    auto opening = engine::Tweens::NewSequence();
    opening->SetTarget(*this, &gameObject());
    if (solidScreen) {
        opening->Append(engine::ColorTweens::Alpha(*solidScreen, 0.0f, 2.5f));
    }
    // Runs once the cover has faded. With all parts present the steps end at 2.5 + 0.3 + 0.5 + 2 ×
    // 0.25 = 3.8 seconds.
    opening->AppendCallback([this] {
        SetShown(engine::Ref<engine::GameObject>(solidScreen ? &solidScreen->gameObject() : nullptr), false);
        for (const auto& button : {partyButton, storageButton}) {
            if (button) {
                button->gameObject().SetActive(true);
            }
        }
    });
    opening->AppendInterval(0.3f);
    if (blackWindow) {
        opening->Append(TransformTweens::LocalMoveY(blackWindow->transform(), 1500, 0.5f, true)->SetRelative());
    }
    for (const auto& button : {partyButton, storageButton}) {
        if (button) {
            opening->Append(TransformTweens::Scale(button->transform(), grown, 0.2f));
            opening->Append(TransformTweens::Scale(button->transform(), settled, 0.05f));
        }
    }
    KeysOnOpening(*opening);
}

// Shared by both choices. The buttons stay active at scale zero, and PartyExitPressed brings them
// back if the player leaves the party menu without storing.
void VelkCapture::StopChoices() {
    KeyCursor::CancelPlacement(kCursorGroup);
    KeyCursor::Clear();
    Sound("Open", 4);
    for (const auto& button : {partyButton, storageButton}) {
        if (button) {
            button->SetInteractable(false);
            TransformTweens::Scale(button->transform(), 0.0f, 0.35f);
        }
    }
}

void VelkCapture::Teleport(float scale) {
    if (!monsterDisplay) {
        return;
    }
    // The flash is a sibling of the picture, not a child, so the picture's own scaling and
    // movement don't affect it.
    engine::GameObject* flash = engine::GameObject::Create("Teleport", monsterDisplay->transform().parent());
    flash->AddComponent<engine::RectTransform>();
    auto* image = flash->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    flash->transform().SetLocalPosition({0, 80, 0});
    flash->transform().SetLocalScale({scale, scale, scale});
    BattleEffects::Animate(*image, VelkCache::GetFrameAnimationSprites("ANIMATIONS/TELEPORT", 0, 0.5f, 0.0f), 0.05f,
                           false, true);
}

void VelkCapture::PartyButtonPressed() {
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    // zarnlingStored is set only after a delay; until then the buttons disabled by StopChoices
    // keep the unit from being stored twice.
    if (!save || !unit || zarnlingStored) {
        return;
    }
    StopChoices();
    Party& party = save->playerParty;
    // With room the unit joins at the end of the party at once. Restore is not called here, unlike
    // on the ways into the hatchery.
    if (save->PartyHasRoom()) {
        Clean(*unit);
        party.units.push_back(unit);
        auto stored = engine::Tweens::NewSequence();
        stored->SetTarget(*this, &gameObject());
        if (monsterDisplay) {
            stored->Insert(0.3f, engine::ColorTweens::Alpha(*monsterDisplay, 0.0f, 0.2f));
        }
        // The picture has faded by 0.3 + 0.2 = 0.5 seconds, so the screen can't be closed before
        // the animation is over.
        stored->InsertCallback(0.8f, [this] { zarnlingStored = true; });
        if (blackWindowText) {
            blackWindowText->SetText(engine::Utf8::ToUpper(Line(9, "XXX", Captured(*unit))));
        }
        Teleport(2.3f);
        Sound("SpawningSound", 2);
        return;
    }
    SetShown(partyMenu, true);
    // Slot i shows party member i. Slots beyond the party's size are hidden, and missing slots are
    // skipped.
    for (std::size_t i = 0; i < partySlots.size(); ++i) {
        const engine::Ref<engine::GameObject>& slot = partySlots[i];
        if (!slot) {
            continue;
        }
        slot->SetActive(i < party.units.size());
        if (i >= party.units.size()) {
            continue;
        }
        const Unit& member = *party.units[i];
        const std::string name = engine::Utf8::ToUpper(member.name);
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
        const auto set = [&slot](const char* child, const std::string& text) {
            if (engine::Text* label = BattleScreens::Find<engine::Text>(*slot, child)) {
                label->SetText(text);
            }
        };
        set("Name", name);
        set("Level", "<color=#ffc000>Lv</color> " + std::to_string(member.level));
        set("HPLabel", std::to_string(member.hp) + "/" + std::to_string(member.maxHP));
        set("StaminaLabel", std::to_string(member.mp) + "<color=#ffffff>/</color>" + std::to_string(member.maxMP));
        if (engine::GameObject* bar = BattleScreens::FindObject(*slot, "HPBar")) {
            BattleScreens::FillHealthBar(*bar, member.hp, member.maxHP);
        }
        if (engine::Image* picture = BattleScreens::Find<engine::Image>(*slot, "MonsterDisplay")) {
            BattleScreens::ShowSprite(*picture, VelkCache::GetDatabaseFrameSprite(name));
            const float scale = ByEdition(0.65f, 1.0f);
            picture->transform().SetLocalScale({scale, scale, 1});
        }
        if (engine::Image* element = BattleScreens::Find<engine::Image>(*slot, "ElementDisplay")) {
            BattleScreens::ShowSprite(*element, species ? VelkCache::GetElementIconSprite(species->element) : nullptr);
        }
    }
    KeysOnFirstPartySlot();
}

// Only remembers the choice and asks; the party stays unchanged until PartySwapYesPressed. An
// index outside the party is ignored.
void VelkCapture::PartySlotPressed(int index) {
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (!save || !unit || index < 0 || index >= static_cast<int>(save->playerParty.units.size())) {
        return;
    }
    partyIndexPressed = index;
    if (partySwapBoxLabel) {
        const std::string member = Member(*save->playerParty.units[static_cast<std::size_t>(index)]);
        partySwapBoxLabel->SetText(engine::Utf8::ToUpper(Replace(Line(6, "XXX1", Captured(*unit)), "XXX2", member)));
    }
    SetShown(partySwapBox, true);
    KeysOnSwapYes();
}

void VelkCapture::PartySwapYesPressed() {
    // The question closes even when the checks below find nothing to swap.
    SetShown(partySwapBox, false);
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (!save || !unit || partyIndexPressed < 0 ||
        partyIndexPressed >= static_cast<int>(save->playerParty.units.size())) {
        return;
    }
    Sound("Select", 4);
    // `place` refers to the slot inside the party, while `member` is a second owner that keeps the
    // old unit alive when the slot is overwritten. The newcomer takes over the same position, so
    // the party's size and order stay as they were.
    std::shared_ptr<Unit>& place = save->playerParty.units[static_cast<std::size_t>(partyIndexPressed)];
    std::shared_ptr<Unit> member = place;
    if (partyPromptLabel) {
        partyPromptLabel->SetText(
            engine::Utf8::ToUpper(Line(9, "XXX", Captured(*unit)) + "\n\n" + Line(10, "XXX", Member(*member))));
    }
    SetShown(partyPromptBox, true);
    member->Restore();
    Clean(*member);
    save->playerHatchery.push_back(member);
    Clean(*unit);
    place = unit;
    // A repeated Yes now fails the index check above and can't add the unit again.
    partyIndexPressed = -1;
    auto stored = engine::Tweens::NewSequence();
    stored->SetTarget(*this, &gameObject());
    stored->InsertCallback(1.0f, [this] {
        zarnlingStored = true;
        KeyCursor::Clear();
    });
}

void VelkCapture::PartySwapNoPressed() {
    Sound("Back", 4);
    SetShown(partySwapBox, false);
    KeysBackOnSlot();
}

// Undoes StopChoices, so the player can choose between party and storage again; nothing has been
// stored at this point.
void VelkCapture::PartyExitPressed() {
    Sound("Back", 4);
    const float settled = tablet ? 1.25f : 1.0f;
    for (const auto& button : {partyButton, storageButton}) {
        if (button) {
            button->SetInteractable(true);
            button->transform().SetLocalScale({settled, settled, settled});
        }
    }
    SetShown(partyMenu, false);
    KeysOnPartyButton();
}

void VelkCapture::StorageButtonPressed() {
    const std::shared_ptr<VelkSaveData> save = VelkSaveData::current;
    if (!save || !unit || zarnlingStored) {
        return;
    }
    StopChoices();
    unit->Restore();
    Clean(*unit);
    save->playerHatchery.push_back(unit);
    auto stored = engine::Tweens::NewSequence();
    stored->SetTarget(*this, &gameObject());
    // The picture narrows and fades from 0.3 to 0.5 seconds and flies up from 0.45 to 0.95. The
    // window moves from 0.65 to 1.25, to y 150 itself, as this move is not relative. The flag
    // follows at 1.3, after all of it.
    if (monsterDisplay) {
        engine::Transform& picture = monsterDisplay->transform();
        stored->Insert(0.3f, TransformTweens::ScaleX(picture, 0.05f, 0.2f));
        stored->Insert(0.3f, engine::ColorTweens::Alpha(*monsterDisplay, 0.0f, 0.2f));
        stored->Insert(0.45f, TransformTweens::LocalMoveY(picture, 1500, 0.5f)->SetRelative());
    }
    if (blackWindow) {
        stored->Insert(0.65f, TransformTweens::LocalMoveY(blackWindow->transform(), 150, 0.6f, true));
    }
    stored->InsertCallback(1.3f, [this] { zarnlingStored = true; });
    if (blackWindowText) {
        blackWindowText->SetText(
            engine::Utf8::ToUpper(Line(10, "XXX", "<b>" + engine::Utf8::ToUpper(unit->name) + "</b>")));
    }
    Teleport(StorageTeleportScale());
    Sound("SpawningSound", 2);
}

void VelkCapture::Update() {
    if (closing) {
        return;
    }
    const bool confirm = BattleNavigation::ConfirmPressed();
    // Input counts only once the unit is stored, so the press that made the choice doesn't also
    // close the screen.
    if (zarnlingStored && (BattleScreens::PointerReleased() || confirm)) {
        Close();
        return;
    }
    if (!BattleScreens::Shown(partyPromptBox)) {
        UpdateSteamControl();
    }
}

void VelkCapture::Close() {
    // Set first, so Update returns early from now on and a second press can't start another
    // closing sequence.
    closing = true;
    if (solidScreen) {
        // The cover restarts fully transparent before it is shown, so the fade to black begins
        // without a jump.
        solidScreen->SetColor({0, 0, 0, 0});
        solidScreen->gameObject().SetActive(true);
    }
    KeyCursor::Clear();
    auto close = engine::Tweens::NewSequence();
    close->SetTarget(*this, &gameObject());
    if (solidScreen) {
        close->Insert(0, engine::ColorTweens::Alpha(*solidScreen, 1.0f, 2.0f));
    }
    // Runs 0.1 seconds after the fade ends. Destroying this object comes last, after the opener
    // has been told; without an opener the screen just goes away.
    close->InsertCallback(2.1f, [this] {
        VelkBattle::tutorial = -1;
        if (BattleOpener* opener = BattleOpener::Current()) {
            opener->BattleFinishedFromCapture();
        }
        engine::GameObject::Destroy(&gameObject());
    });
}
