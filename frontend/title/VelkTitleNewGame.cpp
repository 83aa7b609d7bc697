// The new-game box: gender and name, the fresh save with the diamonds bought on this device and the
// creatures bought with them in earlier games, and the way into the map.
#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "frontend/FrontendSound.h"
#include "frontend/title/VelkTitle.h"
#include "platform/KeyCursor.h"
#include "services/cache/VelkCache.h"

#include <string_view>
#include <vector>

namespace {

// Each path has two uses: it picks the preview frames in the box and is stored in the save as the
// player's body.
constexpr const char* kMaleBody = "AVATARS/MALE-DEFAULT";
constexpr const char* kFemaleBody = "AVATARS/FEMALE-DEFAULT";

// Puts an idle animation on the button's "PlayerDisplay" child. A missing button or child is
// skipped, and the box works without the preview.
void AnimateBody(const engine::Ref<engine::RectTransform>& button, const char* body) {
    if (!button) {
        return;
    }
    engine::Transform* display = button->transform().Find("PlayerDisplay");
    if (!display) {
        return;
    }
    // The box can be opened more than once; without this, each opening would add another animator
    // driving the same picture.
    if (QuickAnimator* old = display->gameObject().GetComponent<QuickAnimator>()) {
        engine::GameObject::Destroy(old);
    }
    auto* animator = display->gameObject().AddComponent<QuickAnimator>();
    animator->framesAsList = VelkCache::GetCharacterSpritesMinimal(body, "DOWN", "IDLE");
    animator->useFramesAsList = true;
    animator->speed = 0.05f;
    animator->reversible = true;
}

// Keeps empty parts and returns at least one: "A,5,100" gives three, "A\n" split at the line break
// gives "A" and an empty part, and empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const std::size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

// Counts decoded characters, not bytes, so an accented letter stored in two bytes uses up only one
// of the twelve allowed.
int CharacterCount(const std::string& text) {
    return static_cast<int>(engine::Utf8::Decode(text).size());
}

} // namespace

void VelkTitle::NewGamePressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("OLD-CURSOR", 0);
    if (noDataBox) {
        noDataBox->gameObject().SetActive(false);
    }
    if (newDataBox) {
        newDataBox->gameObject().SetActive(true);
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetId(kNewGameBoxTween);
    sequence->SetTarget(*this);
    if (newHeader) {
        // Each part gets its start pose here, so the box unfolds the same way every time it opens.
        // The window grows from 0.3 to 0.9 s, the header slides in from 0.5 to 1.0 s and the ready
        // button ends at 1.05 s.
        newHeader->transform().SetLocalPosition({-2667.0f, 374.0f, 10.0f});
        sequence->Insert(0.5f, engine::TransformTweens::LocalMoveX(newHeader->transform(), -667.0f, 0.5f));
    }
    if (newReadyButton) {
        newReadyButton->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        sequence->Insert(0.45f, engine::TransformTweens::Scale(newReadyButton->transform(), 1.0f, 0.6f));
    }
    if (newWindow) {
        newWindow->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
        sequence->Insert(0.3f, engine::TransformTweens::ScaleY(newWindow->transform(), 1.0f, 0.6f));
    }
    AnimateBody(maleButton, kMaleBody);
    AnimateBody(femaleButton, kFemaleBody);
    // Phones and tablets start with the male choice marked. The desktop must not take this path:
    // there choosing a gender also presses the ready button, so the game would start as soon as
    // the box opened.
    if (!CursorMarksGender(*sequence)) {
        MaleSelected();
    }
}

void VelkTitle::MaleSelected() {
    SelectGender(true);
}

void VelkTitle::FemaleSelected() {
    SelectGender(false);
}

void VelkTitle::SelectGender(bool male) {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("OLD-CURSOR", 0);
    // Stored before ReadyOnGenderChoice, because on the desktop that call goes straight on to
    // NewGameReadyPressed, which reads it.
    maleSelected = male;
    if (ReadyOnGenderChoice()) {
        return;
    }
    // The old bounce moves the same marker; left running, it would pull against the new one.
    engine::Tweens::Kill(kCursorTween);
    const engine::Ref<engine::RectTransform>& chosen = male ? maleButton : femaleButton;
    if (!genderCursor || !chosen) {
        return;
    }
    engine::Transform& cursor = genderCursor->transform();
    cursor.SetParent(&chosen->transform(), false);
    cursor.SetLocalScale(engine::Vector3::One());
    cursor.SetLocalPosition({-80.0f, 40.0f, 1.0f});
    auto bounce = engine::Tweens::NewSequence();
    bounce->SetId(kCursorTween);
    // Both steps are relative and cancel out, so the marker goes from -80 to -95 and back in 1.4 s
    // and does not drift over endless loops.
    bounce->Append(engine::TransformTweens::LocalMoveX(cursor, -15.0f, 0.7f, true)->SetRelative());
    bounce->Append(engine::TransformTweens::LocalMoveX(cursor, 15.0f, 0.7f, true)->SetRelative());
    bounce->SetLoops(engine::Tween::kEndless);
}

void VelkTitle::NewGameReadyPressed() {
    if (loadingGame || sceneLocked) {
        return;
    }
    FrontendSound::Play("Open", 0);
    const std::string name = NameForKeys(nameInputField ? nameInputField->text() : std::string());
    // On phones and tablets the typed text arrives here unchanged, so an empty name or one of 13
    // characters ends the call with the box still open. The current save is replaced only after
    // this check.
    if (name.empty() || CharacterCount(name) > kMaxNameLength) {
        return;
    }
    KeyCursor::Clear();

    auto save = std::make_shared<VelkSaveData>();
    VelkSaveData::current = save;
    save->playerName = name;
    save->playerBodyName = maleSelected ? kMaleBody : kFemaleBody;
    // Both switches are written, one on and one off, so exactly one of them records the gender.
    save->SetGlobalSwitch(kMaleSwitch, maleSelected);
    save->SetGlobalSwitch(kFemaleSwitch, !maleSelected);
    // Must be set before the restoration below, which pays for the creatures out of this amount.
    save->diamonds = VelkSaveData::SecureDiamondGet();
    // The player gets one or the other: with rerolls allowed all the diamonds stay and no creature
    // returns, otherwise the creatures come back and their prices are taken off.
    if (Update2023::GetBool("system-allow-rerolls", false)) {
        engine::Log::Info("--- SaveData: Rerolls are allowed, so all diamonds are restored: " +
                          std::to_string(save->diamonds));
    } else {
        engine::Log::Info("--- SaveData: Starting game with " + std::to_string(save->diamonds) +
                          " purchased diamonds.");
        RestorePremiumZarnling(*save, VelkSaveData::SecureGetPremiumZarnling());
    }

    // Blocks further presses of the box's buttons while the title fades out. It is set only now,
    // so a refused name leaves them working.
    loadingGame = true;
    engine::Tweens::Kill(kLightTween);
    LeaveForMap(true);
}

// Goes through the records once, in order, and buys what the remaining diamonds cover. With 500
// diamonds and prices of 300, 250 and 200, the first and third are restored, the second is passed
// over and 0 diamonds remain.
VelkTitle::PremiumRestoration VelkTitle::RestorePremiumZarnling(VelkSaveData& save, const std::string& records) {
    PremiumRestoration result;
    for (const std::string& line : Split(records, '\n')) {
        // Drops the empty part after a final line break and other scraps without counting them as
        // listed; even the shortest readable record, such as "A,1,0", has five characters.
        if (line.size() <= 3) {
            continue;
        }
        ++result.listed;
        // The prize boxes write "NAME,LEVEL,PRICE". A line in any other shape, or with a level below 1,
        // a negative price or a species the table lacks, was not written by the game: it restores nothing
        // and costs nothing.
        const std::vector<std::string> fields = Split(line, ',');
        std::int32_t level = 0;
        std::int32_t price = 0;
        const std::string name = fields.empty() ? std::string() : engine::Utf8::ToUpper(engine::Utf8::Trim(fields[0]));
        // The field count is tested first, because the parsing after it reads the second and third
        // fields.
        if (fields.size() != 3 || !engine::NumberText::ParseInt(fields[1], level) ||
            !engine::NumberText::ParseInt(fields[2], price) || level < 1 || price < 0) {
            engine::Log::Warning("--- SaveData: Skipped a premium Zarnling record that does not read: " + line);
            continue;
        }
        // Moves on instead of stopping, since a later record may be cheaper. A price equal to the
        // remaining diamonds is accepted, and the balance cannot fall below zero.
        if (price > save.diamonds) {
            continue;
        }
        std::shared_ptr<Unit> unit = VelkSaveData::CreateUnit(name, level);
        if (!unit) {
            engine::Log::Warning("--- SaveData: Skipped a premium Zarnling of an unknown species: " + line);
            continue;
        }
        // Charged only once the unit exists, so a species that cannot be created leaves the
        // balance untouched for the records after it.
        save.diamonds -= price;
        save.playerHatchery.push_back(std::move(unit));
        ++result.restored;
        engine::Log::Info("--- SaveData: Restored a level " + std::to_string(level) + " " + name +
                          " to the hatchery for " + std::to_string(price) + " diamonds.");
    }
    // The listed count includes records that were unreadable, unknown or too expensive, so the two
    // numbers can differ without an error.
    engine::Log::Info("--- SaveData: A total of " + std::to_string(result.restored) +
                      " premium Zarnling were restored out of " + std::to_string(result.listed));
    engine::Log::Info("--- SaveData: Ended up with " + std::to_string(save.diamonds) + " after restoration.");
    return result;
}
