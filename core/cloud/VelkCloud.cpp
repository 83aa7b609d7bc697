/*
 * Drives the cloud screen as chains of short steps, where a button press leads through a delayed
 * request and the store's reply to a question, and Yes starts the final step. An upload first
 * fetches the cloud copy for comparison and sends only after Yes; a download fetches first and
 * writes to the device only after Yes. The offer of a kept game uses the same question, so
 * offeringKeptGame and then forUpload decide what an answer means. requestEmail_ carries the
 * account across the delay, and lockedScene makes the buttons ignore presses while an upload is
 * under way.
 */
#include "core/cloud/VelkCloud.h"

#include "core/cloud/StringCompressor.h"
#include "core/cloud/VelkCloudStore.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/MobileSavingUtility.h"
#include "core/storage/SaveSlot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/account/UIAccountAuthenticatorTemplate.h"
#include "services/text/GameStrings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr float kAskingAlpha = 0.7f;
constexpr float kBusyAlpha = 0.4f;
constexpr const char* kNoCloudDataText = "ERROR: NO DATA FOUND IN THE CLOUD.";
constexpr const char* kUnreadableCloudDataText = "ERROR: THE SAVE IN THE CLOUD CANNOT BE READ.";
constexpr const char* kNotStoredText = "ERROR: THE SAVE COULD NOT BE STORED ON THIS DEVICE.";
constexpr const char* kNoLocalDataText = "NO LOCAL DATA TO UPLOAD";
constexpr const char* kNotAuthenticatedText = "NOT AUTHENTICATED";
constexpr const char* kTexts = "ui/cloud";
constexpr int kDeviceHeadingLine = 21;
constexpr int kCloudHeadingLine = 22;
constexpr int kCloudOlderLine = 27;
constexpr int kDeviceOlderLine = 28;
constexpr int kTakeBackLine = 29;
constexpr int kTakenBackLine = 30;
constexpr int kKeptHeadingLine = 31;
constexpr int kCheckingCloudLine = 32;
constexpr int kReplacedKeptLine = 33;

// A missing e-mail becomes an empty string, so callers have one case to test.
std::string CurrentEmail() {
    return UIAccountAuthenticator::GetCurrentAccountEmail().value_or(std::string());
}

// The save text of a cloud file's payload; none when absent or not decoded.
std::optional<std::string> PayloadText(const engine::CloudFile* file) {
    // A missing or empty payload returns before DecompressString, so it is not logged as a refused
    // one.
    const std::string payload = file ? file->GetString(VelkCloudStore::kDataKey) : std::string();
    return payload.empty() ? std::nullopt : StringCompressor::DecompressString(payload);
}

} // namespace

VelkCloud::VelkCloud() {
    // Invoke finds these steps by name, so the strings must match those passed to it further down.
    RegisterInvokable("SendUpload", &VelkCloud::SendUpload);
    RegisterInvokable("SendDownload", &VelkCloud::SendDownload);
    RegisterInvokable("SendCloudCheck", &VelkCloud::SendCloudCheck);
}

void VelkCloud::Start() {
    std::make_shared<VelkSaveData>();
    engine::GameObject* dialog = engine::Templates::Instantiate(std::string(UIAccountAuthenticatorTemplate::kPath));
    UIAccountAuthenticator* authenticator = dialog ? dialog->GetComponent<UIAccountAuthenticator>() : nullptr;
    if (!authenticator) {
        engine::Log::Error("[VelkCloud] The account dialog is missing");
        // Without the dialog the screen carries on as signed out, so the player still gets the
        // notice and the exit button.
        AuthenticatorClosed(false);
        return;
    }
    accountAuthenticator = engine::Ref<UIAccountAuthenticator>(authenticator);
    // The account this device last signed in to: while its session holds, the dialog closes at once.
    authenticator->Show(UIAccountAuthenticator::GetCurrentAccountID(), [self = engine::Ref<VelkCloud>(this)](bool signedIn) {
        // The answer comes later, so the screen is looked up again through the reference, and the
        // answer is dropped when that gives null.
        if (VelkCloud* screen = self.get()) {
            screen->AuthenticatorClosed(signedIn);
        }
    });
}

void VelkCloud::Update() {
    UIAccountAuthenticator* dialog = accountAuthenticator.get();
    if (dialog) {
        dialog->UpdateControl();
    }
    // The exit button is hidden while the dialog is up. `dialog` was read before UpdateControl
    // ran, so when the dialog closes during that call the button appears on the next frame.
    SetShown(exitButton, dialog == nullptr);
}

void VelkCloud::AuthenticatorClosed(bool signedIn) {
    // Clearing the reference is what lets Update show the exit button again.
    accountAuthenticator = nullptr;
    // A sign-in without an e-mail counts as signed out, because the cloud requests are made with
    // the e-mail.
    signedIn_ = signedIn && !CurrentEmail().empty();
    if (!OfferKeptGame()) {
        ShowChoices();
    }
}

void VelkCloud::ShowChoices() {
    HideQuestion();
    SetShown(downloadUploadButtons, true);
    // When signed out the buttons are shown but keep whatever state they had; only the signed-in
    // path enables them.
    if (!signedIn_) {
        SetLabel(GameStrings::Get("android/cloud", 9));
        return;
    }
    SetLabel(GameStrings::Get("android/cloud", 1));
    OfferActions();
}

void VelkCloud::OfferActions() {
    SetShown(downloadUploadButtons, true);
    if (!signedIn_) {
        return;
    }
    Enable(downloadButton);
    // Looked up anew on each call, so after a download has filled an empty device the upload
    // button becomes usable.
    if (VelkSaveData::CheckSaveDataExists()) {
        Enable(uploadButton);
    } else {
        Disable(uploadButton, kBusyAlpha);
    }
}

// Offered once: the mark is set as the offer shows, whatever the player answers or leaves.
bool VelkCloud::OfferKeptGame() {
    const SaveSlot slot = MobileSavingUtility::ChosenSlot();
    const std::optional<std::string> kept = slot.ReadReplaced();
    // An unset mark reads as 0, not yet offered. StoreDownloadedSave sets it back to 0 when a
    // download replaces a game, which is what earns the newly kept game an offer.
    if (!kept || engine::Preferences::GetInt(kReplacedOfferedKey, 0) == 1) {
        return false;
    }
    engine::Preferences::SetInt(kReplacedOfferedKey, 1);
    engine::Preferences::Save();
    offeringKeptGame = true;
    DisableActionButtons(kAskingAlpha);
    SetShown(downloadUploadButtons, false);
    Ask(GameStrings::Get(kTexts, kTakeBackLine), GameStrings::Get(kTexts, kKeptHeadingLine),
        CloudSaveSummary::Of(*kept, slot.ReplacedStoredAt()), 0);
    return true;
}

// The game on the device then takes the kept one's place, so taking back loses nothing either.
void VelkCloud::TakeBackKeptGame() {
    offeringKeptGame = false;
    const SaveSlot slot = MobileSavingUtility::ChosenSlot();
    // The kept text must be in memory before KeepReplaced runs, since that call puts the device's
    // game in its place.
    const std::optional<std::string> kept = slot.ReadReplaced();
    const std::shared_ptr<VelkSaveData> game = kept ? VelkSaveData::CreateSaveDataFromString(*kept) : nullptr;
    // With no save on the device there is nothing to keep, and KeepReplaced is not called.
    const bool deviceKept = !VelkSaveData::CheckSaveDataExists() || slot.KeepReplaced();
    if (!game || !deviceKept || !game->PerformDataSave().stored) {
        engine::Log::Error("[VelkCloud] The kept game could not be taken back");
        ShowChoices();
        SetLabel(kNotStoredText);
        return;
    }
    // ShowChoices writes its own label, so the result text has to be set after it.
    ShowChoices();
    SetLabel(GameStrings::Get(kTexts, kTakenBackLine));
}

std::optional<CloudSaveSummary> VelkCloud::DeviceGame() {
    const SaveSlot slot = MobileSavingUtility::ChosenSlot();
    const std::optional<std::string> text = MobileSavingUtility::RetrieveSaveDataString();
    return text ? CloudSaveSummary::Of(*text, slot.StoredAt()) : std::nullopt;
}

std::optional<CloudSaveSummary> VelkCloud::CloudGame(const std::string& text, const engine::CloudFile& file) {
    std::optional<std::int64_t> storedAt;
    // The time is stored as decimal text. When it is empty the save's own stamp is used; text that
    // does not start with a number gives 0, which shows as unknown.
    if (const std::string& saved = file.GetString(VelkCloudStore::kSavedAtKey); !saved.empty()) {
        storedAt = std::strtoll(saved.c_str(), nullptr, 10);
    }
    return CloudSaveSummary::Of(text, storedAt);
}

void VelkCloud::Ask(const std::string& text, const std::string& otherHeading,
                    const std::optional<CloudSaveSummary>& other, int warningLine) {
    // The warning goes on a line of its own under the question.
    SetLabel(warningLine == 0 ? text : text + "\n" + GameStrings::Get(kTexts, warningLine));
    if (engine::Text* column = deviceColumn.get()) {
        column->SetText(CloudSaveSummary::Column(GameStrings::Get(kTexts, kDeviceHeadingLine), DeviceGame()));
    }
    if (engine::Text* column = otherColumn.get()) {
        column->SetText(CloudSaveSummary::Column(otherHeading, other));
    }
    SetShown(comparison, true);
    // Yes stands on the left; a warning puts No there instead.
    engine::RectTransform* yes = yesButton.get();
    engine::RectTransform* no = noButton.get();
    if (yes && no) {
        // Left and right are taken from where the buttons stand now, so the result does not depend
        // on the question before. With the buttons at -100 and 100, a warning puts Yes at 100 and
        // No at -100; the next question without one puts Yes back at -100.
        const float left = std::min(yes->anchoredPosition().x, no->anchoredPosition().x);
        const float right = std::max(yes->anchoredPosition().x, no->anchoredPosition().x);
        yes->SetAnchoredPosition({warningLine == 0 ? left : right, yes->anchoredPosition().y});
        no->SetAnchoredPosition({warningLine == 0 ? right : left, no->anchoredPosition().y});
    }
    SetShown(yesNoButtons, true);
    // A question is answered by Yes or No, so an OK left from an earlier result is taken away.
    SetShown(okButton, false);
}

void VelkCloud::HideQuestion() {
    SetShown(comparison, false);
    SetShown(yesNoButtons, false);
}

// The question needs the cloud's game beside the device's, so the cloud copy is fetched first.
void VelkCloud::UploadPressed() {
    if (lockedScene) {
        return;
    }
    DisableActionButtons(kAskingAlpha);
    // Set before the question appears, so that OverwriteYes takes the upload branch.
    forUpload = true;
    requestEmail_ = CurrentEmail();
    // The cloud copy cannot be compared in these cases. AndroidUploadPressed makes the same two
    // tests and stops as well, so this path sends nothing without a question.
    if (requestEmail_.empty() || !VelkSaveData::android) {
        AndroidUploadPressed();
        return;
    }
    lockedScene = true;
    SetShown(okButton, false);
    SetShown(blocker, true);
    SetLabel(GameStrings::Get(kTexts, kCheckingCloudLine));
    Invoke("SendCloudCheck", kRequestDelay);
}

void VelkCloud::SendCloudCheck() {
    Fetch(&VelkCloud::CloudCheckFinished);
}

// No cloud copy is a first upload; a copy that does not read shows as none, since it holds no game.
void VelkCloud::CloudCheckFinished(bool success, std::int64_t errorCode, const std::shared_ptr<engine::CloudFile>& file) {
    SetShown(blocker, false);
    // The lock must be off before the question shows, because OverwriteYes and OverwriteNo ignore
    // presses while it is set.
    lockedScene = false;
    // Any other failure ends the upload here, since the question could not show what would be
    // overwritten.
    if (!success && errorCode != engine::ServiceError::FileNotFound) {
        ShowRetry("ERROR CODE: " + std::to_string(errorCode) + " - TRY RESTARTING YOUR DEVICE");
        return;
    }
    std::optional<CloudSaveSummary> cloud;
    if (const std::optional<std::string> text = success ? PayloadText(file.get()) : std::nullopt) {
        // PayloadText gives no text for a null file, so having a text means `file` can be
        // dereferenced.
        cloud = CloudGame(*text, *file);
    }
    const std::optional<CloudSaveSummary> device = DeviceGame();
    // The device's game is the one about to replace the other, so it is the one tested for being
    // older: one hour on the device against two in the cloud gives the warning. A missing game on
    // either side gives none.
    const bool deviceOlder = cloud && device && device->OlderThan(*cloud);
    SetShown(downloadUploadButtons, false);
    Ask(GameStrings::Get(kTexts, 19), GameStrings::Get(kTexts, kCloudHeadingLine), cloud,
        deviceOlder ? kDeviceOlderLine : 0);
}

void VelkCloud::OverwriteYes() {
    if (lockedScene) {
        return;
    }
    // This test comes first because forUpload says nothing about a kept game: its default of false
    // would send Yes to StoreDownloadedSave with no download behind it.
    if (offeringKeptGame) {
        TakeBackKeptGame();
    } else if (forUpload) {
        SetShown(comparison, false);
        SetShown(yesNoButtons, false);
        // Held through the delay and the request, and released by UploadFinished.
        lockedScene = true;
        SetLabel(GameStrings::Get("ui/cloud", 7));
        AndroidUploadPressed();
    } else {
        StoreDownloadedSave();
    }
}

// The device's save is replaced only by a text that reads as a save, and "done" shows only once the
// store reports it stored; a failed store keeps the question up so the player can try again or leave.
// The game it replaces is kept aside first (a download never goes ahead when it cannot be kept), and
// offered back on the next visit.
void VelkCloud::StoreDownloadedSave() {
    SetLabel(GameStrings::Get(kTexts, 17));
    // The text is parsed before anything is written, so an unreadable one leaves the device's save
    // as it was.
    const std::shared_ptr<VelkSaveData> downloaded = VelkSaveData::CreateSaveDataFromString(fetchedContent);
    if (!downloaded) {
        HideQuestion();
        SetShown(downloadUploadButtons, true);
        ShowRetry(kUnreadableCloudDataText);
        return;
    }
    const SaveSlot slot = MobileSavingUtility::ChosenSlot();
    // Read before storing, because afterwards a save would exist in either case and a first save
    // would look like a replacement.
    const bool replacesGame = VelkSaveData::CheckSaveDataExists();
    if (replacesGame && !slot.KeepReplaced()) {
        SetLabel(kNotStoredText);
        return;
    }
    // KeepReplaced has to come before this call, which overwrites the game it keeps.
    if (!downloaded->PerformDataSave().stored) {
        engine::Log::Error("[VelkCloud] The downloaded save could not be stored");
        SetLabel(kNotStoredText);
        return;
    }
    if (replacesGame) {
        // The mark is cleared only once the new save is stored, so the next Start offers the
        // replaced game.
        engine::Preferences::SetInt(kReplacedOfferedKey, 0);
        engine::Preferences::Save();
        SetLabel(GameStrings::Get(kTexts, 17) + "\n" + GameStrings::Get(kTexts, kReplacedKeptLine));
    }
    HideQuestion();
    // Runs after the store, so the upload button finds the new save.
    OfferActions();
    SetShown(okButton, true);
}

void VelkCloud::OverwriteNo() {
    if (lockedScene) {
        return;
    }
    // Refusing the offer does not erase the kept text, but its mark is already 1, so it is not
    // offered again on later visits.
    if (offeringKeptGame) {
        offeringKeptGame = false;
        ShowChoices();
        return;
    }
    // With `android` set, No leaves for the title scene; otherwise the player returns to the two
    // action buttons.
    if (VelkSaveData::android) {
        engine::SceneManager::LoadScene(kTitleScene);
        return;
    }
    HideQuestion();
    SetShown(downloadUploadButtons, true);
    SetShown(okButton, false);
    SetLabel(GameStrings::Get(kTexts, 6));
}

// An upload that stops before sending releases the lock the confirmation set, so the exit still works.
void VelkCloud::AndroidUploadPressed() {
    DisableActionButtons(kBusyAlpha);
    if (!VelkSaveData::android) {
        return;
    }
    // Tested again here because ShowRetry enables the upload button without looking for a save.
    if (!VelkSaveData::CheckSaveDataExists()) {
        SetLabel(kNoLocalDataText);
        lockedScene = false;
        return;
    }
    requestEmail_ = CurrentEmail();
    if (requestEmail_.empty()) {
        SetLabel(kNotAuthenticatedText);
        lockedScene = false;
        return;
    }
    SetShown(blocker, true);
    SetLabel("UPLOADING DATA...");
    Invoke("SendUpload", kRequestDelay);
}

// What goes up is the stored save, made current first, not whatever the game holds in memory.
void VelkCloud::SendUpload() {
    // The save is read after the delay, so what goes up is what is stored at that moment.
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    VelkCloudStore* store = VelkCloudStore::singleton.get();
    if (!stored || !store) {
        engine::Log::Error(store ? "[VelkCloud] The stored save does not read" : "[VelkCloud] No cloud store runs");
        // A failure before sending takes the same way out as a failed request, so the blocker and
        // the lock are released and the player can retry.
        UploadFinished(false, engine::ServiceError::InternalError);
        return;
    }
    VelkSaveData::current = std::move(stored);
    // The payload is built from `current`, so the stored save must have been moved there first.
    const std::string payload = StringCompressor::CompressString(VelkSaveData::current->GetStringSaveData());
    store->Upload(
        requestEmail_, engine::ServiceSettings::Current().cloudPassword, payload,
        [self = engine::Ref<VelkCloud>(this)](bool success, std::int64_t errorCode) {
            if (VelkCloud* screen = self.get()) {
                screen->UploadFinished(success, errorCode);
            }
        },
        MobileSavingUtility::ChosenSlot().StoredAt());
}

void VelkCloud::UploadFinished(bool success, std::int64_t errorCode) {
    if (success) {
        SetLabel("YOUR DATA HAS BEEN UPLOADED!");
        OfferActions();
    } else {
        // The confirmation hid the action buttons; they come back so that the player can retry.
        SetShown(downloadUploadButtons, true);
        ShowRetry("FAILED TO UPLOAD! CODE: " + std::to_string(errorCode) + " TRY RESTARTING YOUR DEVICE");
    }
    // Both outcomes end here, so neither can leave the screen blocked or locked.
    SetShown(blocker, false);
    lockedScene = false;
}

void VelkCloud::DownloadPressed() {
    if (!lockedScene) {
        AndroidDownloadPressed();
    }
}

void VelkCloud::AndroidDownloadPressed() {
    DisableActionButtons(kBusyAlpha);
    if (!usingNewSystem || !VelkSaveData::android) {
        return;
    }
    // A download does not set lockedScene; the blocker marks the wait, and DownloadFinished
    // removes it.
    requestEmail_ = CurrentEmail();
    if (requestEmail_.empty()) {
        SetLabel(kNotAuthenticatedText);
        return;
    }
    SetShown(blocker, true);
    SetLabel("DOWNLOADING DATA...");
    Invoke("SendDownload", kRequestDelay);
}

void VelkCloud::SendDownload() {
    Fetch(&VelkCloud::DownloadFinished);
}

// Serves both the check before an upload and the download; `step` is the only difference between
// them.
void VelkCloud::Fetch(FetchedStep step) {
    VelkCloudStore* store = VelkCloudStore::singleton.get();
    // A missing store is reported through the same step, within this call, so callers have one
    // place to handle failure.
    if (!store) {
        engine::Log::Error("[VelkCloud] No cloud store runs");
        (this->*step)(false, engine::ServiceError::InternalError, nullptr);
        return;
    }
    // Uses the e-mail saved when the button was pressed, not the one current after the delay.
    store->Download(requestEmail_, engine::ServiceSettings::Current().cloudPassword,
                    [self = engine::Ref<VelkCloud>(this), step](bool success, std::int64_t errorCode,
                                                                std::shared_ptr<engine::CloudFile> file) {
                        if (VelkCloud* screen = self.get()) {
                            (screen->*step)(success, errorCode, file);
                        }
                    });
}

void VelkCloud::DownloadFinished(bool success, std::int64_t errorCode, const std::shared_ptr<engine::CloudFile>& file) {
    SetShown(blocker, false);
    if (!success) {
        // A missing file is an error here, as there is nothing to download, while
        // CloudCheckFinished treats it as a first upload.
        ShowRetry(errorCode == engine::ServiceError::FileNotFound
                      ? std::string(kNoCloudDataText)
                      : "ERROR CODE: " + std::to_string(errorCode) + " - TRY RESTARTING YOUR DEVICE");
        return;
    }
    std::optional<std::string> text = ReadDownloadedSave(file);
    if (!text) {
        return;
    }
    // Kept in the member because the text is needed again when Yes calls StoreDownloadedSave.
    fetchedContent = std::move(*text);
    // An earlier upload press may have left this true, which would turn Yes into an upload.
    forUpload = false;
    const std::optional<CloudSaveSummary> cloud = CloudGame(fetchedContent, *file);
    const std::optional<CloudSaveSummary> device = DeviceGame();
    // The reverse of the upload's test, since here the cloud's game replaces the device's: 30
    // minutes in the cloud against 90 on the device gives the warning.
    const bool cloudOlder = cloud && device && cloud->OlderThan(*device);
    SetShown(downloadUploadButtons, false);
    Ask(GameStrings::Get(kTexts, 14), GameStrings::Get(kTexts, kCloudHeadingLine), cloud,
        cloudOlder ? kCloudOlderLine : 0);
}

// Nothing of the device's save changes here: the copy is only decoded and checked.
std::optional<std::string> VelkCloud::ReadDownloadedSave(const std::shared_ptr<engine::CloudFile>& file) {
    // PayloadText gives none both for a missing payload and for one that does not decode. This
    // flag tells them apart, so the first shows as no data and the second as unreadable.
    const bool hasPayload = file && !file->GetString(VelkCloudStore::kDataKey).empty();
    std::optional<std::string> text = PayloadText(file.get());
    if (!hasPayload || (text && text->empty())) {
        ShowRetry(kNoCloudDataText);
        return std::nullopt;
    }
    // A text that decodes must also parse as a save before it may be offered.
    if (!text || !VelkSaveData::ReadSaveTextTree(*text)) {
        ShowRetry(kUnreadableCloudDataText);
        return std::nullopt;
    }
    return text;
}

void VelkCloud::ShowRetry(const std::string& text) {
    SetLabel(text);
    // The buttons are enabled but their group is not shown, so a caller that hid the group has to
    // show it first.
    Enable(downloadButton);
    Enable(uploadButton);
    lockedScene = false;
}

void VelkCloud::OKPressed() {
    if (!lockedScene) {
        ExitButtonPressed();
    }
}

void VelkCloud::ExitButtonPressed() {
    if (lockedScene) {
        return;
    }
    // Not released again on this path, so further presses do nothing while the title scene loads.
    lockedScene = true;
    DisableActionButtons(kAskingAlpha);
    engine::SceneManager::LoadScene(kTitleScene);
}

void VelkCloud::SetLabel(const std::string& text) {
    if (engine::Text* label = mainLabel.get()) {
        label->SetText(text);
    }
}

void VelkCloud::DisableActionButtons(float alpha) {
    Disable(downloadButton, alpha);
    Disable(uploadButton, alpha);
}

void VelkCloud::Disable(const engine::Ref<engine::Button>& button, float alpha) {
    if (engine::Button* target = button.get()) {
        target->SetInteractable(false);
        // The alpha is only the look; a button without a canvas group is still switched off.
        if (auto* group = target->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(alpha);
        }
    }
}

void VelkCloud::Enable(const engine::Ref<engine::Button>& button) {
    if (engine::Button* target = button.get()) {
        target->SetInteractable(true);
        if (auto* group = target->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
    }
}

void VelkCloud::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    // An empty reference is skipped, so a scene that lacks the object still runs.
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}
