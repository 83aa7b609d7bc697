// The title's support button and social buttons. The support button appears after a delay with the stored
// game's support code; pressing it applies the fix that remote configuration holds for that code to a copy
// of the stored game, stores the copy and reloads the title. The social buttons open the game's page; the
// like button also grants a one-time diamond reward.
#include "core/config/Update2023.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/SystemLinks.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/tween/Tweens.h"
#include "frontend/title/FacebookRewardScreen.h"
#include "frontend/title/SupportFix.h"
#include "frontend/title/VelkTitle.h"
#include "platform/VelkPages.h"

namespace {

// Names of stored records. Renaming one loses what players already have on record, so a like that
// was rewarded could be rewarded again in a new game.
constexpr const char* kShareDone = "SHARE-DONE";
constexpr const char* kLikeDone = "LIKE-DONE";
constexpr float kDarkBlockSeconds = 2.0f;
// How long after the first link the title checks whether the player has left the app.
constexpr float kSecondOpenAt = 1.0f;
constexpr float kRewardScreenDelay = 0.5f;

// The social records live in the protected store with the Android flag on, else in the preferences.
bool SocialDone(const char* key) {
    const std::string value =
        VelkSaveData::android ? engine::ProtectedStore::GetString(key) : engine::Preferences::GetString(key);
    // Empty text and "0" both count as not done; other text, such as "1", counts as done.
    return !value.empty() && value != "0";
}

void MarkSocialDone(const char* key) {
    if (VelkSaveData::android) {
        engine::ProtectedStore::SetString(key, "1");
        // Saved at once, so the record is kept even if the app is closed right after.
        engine::ProtectedStore::Save();
    } else {
        engine::Preferences::SetInt(key, 1);
        engine::Preferences::Save();
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The template without a parent at position 0 and scale 1; none when it is not registered.
engine::GameObject* Spawn(const char* path) {
    return engine::Templates::Instantiate(path, nullptr, engine::Vector3::Zero(), engine::Vector3::One());
}

} // namespace

// Chooses the social buttons from the stored game. With sharing done and liking not, and the offer
// on, only the like button shows; once both are done the regular one takes over. Without a stored
// game the regular button shows and the other two stay as the scene built them, hidden.
void VelkTitle::SetupSocialButtons(const VelkSaveData* stored) {
    if (stored) {
        SetShown(facebookRegularButton, stored->facebookShared && stored->facebookLiked);
        // With no configured value the two offers stay hidden.
        const bool offered = Update2023::GetBool("system-facebook-title-buttons", false);
        // The record kept outside the game is checked as well as the game's own flag, so a new
        // game does not bring back an offer already used.
        SetShown(facebookShareButton, offered && !stored->facebookShared && !SocialDone(kShareDone));
        SetShown(facebookLikeButton, offered && !stored->facebookLiked && !SocialDone(kLikeDone));
    } else {
        SetShown(facebookRegularButton, true);
    }
    HideSocialButtonsForKeys();
}

// Meant to be called every frame. The button's own active state marks the work as done, so the
// stored game is read once, at the reveal.
void VelkTitle::StepSupportButton() {
    if (!supportButton || supportButton->activeSelf()) {
        return;
    }
    supportTimer -= engine::Time::deltaTime();
    if (supportTimer > 0.0f) {
        return;
    }
    supportButton->SetActive(true);
    if (supportLabel) {
        const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
        supportLabel->SetText(stored ? std::to_string(stored->supportCode) : "");
    }
}

void VelkTitle::SupportButtonPressed() {
    if (loadingGame || sceneLocked || checkingSupport) {
        return;
    }
    // Has to be set before the call below, which does nothing when no check is pending.
    checkingSupport = true;
    if (supportLabel) {
        supportLabel->SetText("Wait...");
    }
    HandleRemoteUpdate();
}

// Works on a freshly read copy of the stored game, so a refusal at any step just drops the copy.
// The refusals before the save clear checkingSupport, which lets the player press again.
void VelkTitle::HandleRemoteUpdate() {
    if (loadingGame || sceneLocked) {
        checkingSupport = false;
        return;
    }
    if (!checkingSupport) {
        return;
    }
    const auto show = [this](const char* message) {
        if (supportLabel) {
            supportLabel->SetText(message);
        }
        checkingSupport = false;
    };
    const std::shared_ptr<VelkSaveData> copy = VelkSaveData::RetrieveSavedData();
    if (!copy) {
        show("Error!");
        return;
    }
    // A game with support code 1234 looks up "remote-1234".
    const std::string encoded = Update2023::GetString("remote-" + std::to_string(copy->supportCode), "");
    if (encoded.empty()) {
        show("Nothing!");
        return;
    }
    const std::optional<std::string> text = VelkSaveData::decode64(encoded);
    SupportFix::Outcome outcome;
    if (text) {
        outcome = SupportFix::Apply(*text, *copy);
    } else {
        // The verdict keeps its default here, so that default must not be Applied, or the check
        // below would store an unchanged game.
        outcome.problem = "the fix is not Base64";
    }
    if (outcome.verdict != SupportFix::Verdict::Applied) {
        engine::Log::Warning("[VelkTitle] support fix refused, nothing changed: " + outcome.problem);
        show(outcome.verdict == SupportFix::Verdict::Invalid ? "Invalid!" : "Wrong!");
        return;
    }
    // Locks the title before the save, so no other press can start a load in between. The locks
    // stay set because the scene is reloaded whether or not the save worked.
    sceneLocked = true;
    loadingGame = true;
    if (!copy->PerformDataSave().stored) {
        // The old game stays as it was; the process-wide item amounts are read again with the title.
        engine::Log::Error("[VelkTitle] the fixed game could not be stored");
    } else {
        // Only after the save, so nothing outside the stored game changes for a fix that was not
        // kept. The log line reads the last support ID, so an applied fix must have left at least
        // one.
        SupportFix::Commit(outcome);
        engine::Log::Info("[VelkTitle] support fix " + std::to_string(copy->supportIDs.back()) + " applied");
    }
    engine::Tweens::Kill(kLightTween);
    engine::SceneManager::LoadScene(kScene);
    checkingSupport = false;
}

void VelkTitle::FacebookButtonPressed() {
    OpenFacebookPageFree();
}

void VelkTitle::OpenFacebookPageFree() {
    OpenFacebookPage(false);
}

void VelkTitle::OpenFacebookPageReward() {
    OpenFacebookPage(true);
}

// Opens the page, then looks again after one second: if the app was not left, the web page is
// opened instead. The dark block lasts two seconds and so covers that second try.
void VelkTitle::OpenFacebookPage(bool reward) {
    if (engine::GameObject* dark = Spawn(FacebookRewardScreen::kDarkBlockTemplate)) {
        engine::GameObject::Destroy(dark, kDarkBlockSeconds);
    }
    const VelkPages& pages = VelkPages::Current();
    engine::SystemLinks::Open(VelkSaveData::android ? pages.socialWebPage : pages.socialAppLink);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this);
    // Holds a reference that can be tested, since the title may be gone by the time this runs.
    sequence->InsertCallback(kSecondOpenAt, [self = engine::Ref<VelkTitle>(this), reward] {
        if (!self) {
            return;
        }
        if (!self->leftApp) {
            engine::SystemLinks::Open(VelkPages::Current().socialWebPage);
        } else {
            // Cleared so the next press starts its own check from false.
            self->leftApp = false;
        }
        if (reward) {
            self->GrantLikeReward();
        }
    });
}

void VelkTitle::GrantLikeReward() {
    const std::shared_ptr<VelkSaveData>& game = VelkSaveData::current;
    if (!game || !VelkSaveData::CheckSaveDataExists() || game->facebookLiked || SocialDone(kLikeDone)) {
        engine::Log::Info("[VelkTitle] no like reward: no stored game in play, or it was granted before");
        return;
    }
    // Recorded before the diamonds are added: if the app stops in between, the reward is lost
    // rather than granted twice.
    MarkSocialDone(kLikeDone);
    game->facebookLiked = true;
    game->diamonds += kLikeReward;
    game->PerformDataSave();
    if (diamondsLabel) {
        diamondsLabel->SetText(std::to_string(game->diamonds));
    }
    SetShown(facebookLikeButton, false);
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetTarget(*this);
    // Captures nothing from the title, and a missing template or component just shows no reward
    // screen.
    sequence->InsertCallback(kRewardScreenDelay, [] {
        engine::GameObject* screen = Spawn(FacebookRewardScreen::kTemplate);
        if (auto* reward = screen ? screen->GetComponent<FacebookRewardScreen>() : nullptr) {
            reward->Load(false);
        }
    });
}
