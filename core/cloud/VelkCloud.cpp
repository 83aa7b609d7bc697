#include "core/cloud/VelkCloud.h"

#include "core/cloud/StringCompressor.h"
#include "core/cloud/VelkCloudStore.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/account/UIAccountAuthenticatorTemplate.h"
#include "services/text/GameStrings.h"

#include <utility>

namespace {

constexpr float kAskingAlpha = 0.7f;
constexpr float kBusyAlpha = 0.4f;
constexpr const char* kNoCloudDataText = "ERROR: NO DATA FOUND IN THE CLOUD.";
constexpr const char* kUnreadableCloudDataText = "ERROR: THE SAVE IN THE CLOUD CANNOT BE READ.";
constexpr const char* kNotStoredText = "ERROR: THE SAVE COULD NOT BE STORED ON THIS DEVICE.";
constexpr const char* kNoLocalDataText = "NO LOCAL DATA TO UPLOAD";
constexpr const char* kNotAuthenticatedText = "NOT AUTHENTICATED";

std::string CurrentEmail() {
    return UIAccountAuthenticator::GetCurrentAccountEmail().value_or(std::string());
}

} // namespace

VelkCloud::VelkCloud() {
    RegisterInvokable("SendUpload", &VelkCloud::SendUpload);
    RegisterInvokable("SendDownload", &VelkCloud::SendDownload);
}

void VelkCloud::Start() {
    std::make_shared<VelkSaveData>();
    engine::GameObject* dialog = engine::Templates::Instantiate(std::string(UIAccountAuthenticatorTemplate::kPath));
    UIAccountAuthenticator* authenticator = dialog ? dialog->GetComponent<UIAccountAuthenticator>() : nullptr;
    if (!authenticator) {
        engine::Log::Error("[VelkCloud] The account dialog is missing");
        AuthenticatorClosed(false);
        return;
    }
    accountAuthenticator = engine::Ref<UIAccountAuthenticator>(authenticator);
    authenticator->Show(std::nullopt, [self = engine::Ref<VelkCloud>(this)](bool signedIn) {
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
    SetShown(exitButton, dialog == nullptr);
}

void VelkCloud::AuthenticatorClosed(bool signedInDuringDialog) {
    accountAuthenticator = nullptr;
    if (!signedInDuringDialog || CurrentEmail().empty()) {
        SetLabel(GameStrings::Get("android/cloud", 9));
        return;
    }
    SetLabel(GameStrings::Get("android/cloud", 1));
    Enable(downloadButton);
    if (VelkSaveData::CheckSaveDataExists()) {
        Enable(uploadButton);
    }
}

void VelkCloud::UploadPressed() {
    if (lockedScene) {
        return;
    }
    DisableActionButtons(kAskingAlpha);
    forUpload = true;
    SetLabel(GameStrings::Get("ui/cloud", 19));
    SetShown(downloadUploadButtons, false);
    SetShown(yesNoButtons, true);
    SetShown(okButton, false);
}

void VelkCloud::OverwriteYes() {
    if (lockedScene) {
        return;
    }
    if (forUpload) {
        SetShown(yesNoButtons, false);
        lockedScene = true;
        SetLabel(GameStrings::Get("ui/cloud", 7));
        AndroidUploadPressed();
    } else {
        StoreDownloadedSave();
    }
}

// The device's save is replaced only by a text that reads as a save, and "done" shows only once the
// store reports it stored; a failed store keeps the question up so the player can try again or leave.
void VelkCloud::StoreDownloadedSave() {
    SetLabel(GameStrings::Get("ui/cloud", 17));
    const std::shared_ptr<VelkSaveData> downloaded = VelkSaveData::CreateSaveDataFromString(fetchedContent);
    if (!downloaded) {
        SetShown(yesNoButtons, false);
        SetShown(downloadUploadButtons, true);
        ShowRetry(kUnreadableCloudDataText);
        return;
    }
    if (!downloaded->PerformDataSave().stored) {
        engine::Log::Error("[VelkCloud] The downloaded save could not be stored");
        SetLabel(kNotStoredText);
        return;
    }
    SetShown(downloadUploadButtons, false);
    SetShown(yesNoButtons, false);
    SetShown(okButton, true);
}

void VelkCloud::OverwriteNo() {
    if (lockedScene) {
        return;
    }
    if (VelkSaveData::android) {
        engine::SceneManager::LoadScene(kTitleScene);
        return;
    }
    SetShown(downloadUploadButtons, true);
    SetShown(yesNoButtons, false);
    SetShown(okButton, false);
    SetLabel(GameStrings::Get("ui/cloud", 6));
}

// An upload that stops before sending releases the lock the confirmation set, so the exit still works.
void VelkCloud::AndroidUploadPressed() {
    DisableActionButtons(kBusyAlpha);
    if (!VelkSaveData::android) {
        return;
    }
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
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    VelkCloudStore* store = VelkCloudStore::singleton.get();
    if (!stored || !store) {
        engine::Log::Error(store ? "[VelkCloud] The stored save does not read" : "[VelkCloud] No cloud store runs");
        UploadFinished(false, engine::ServiceError::InternalError);
        return;
    }
    VelkSaveData::current = std::move(stored);
    const std::string payload = StringCompressor::CompressString(VelkSaveData::current->GetStringSaveData());
    store->Upload(requestEmail_, engine::ServiceSettings::Current().cloudPassword, payload,
                  [self = engine::Ref<VelkCloud>(this)](bool success, std::int64_t errorCode) {
                      if (VelkCloud* screen = self.get()) {
                          screen->UploadFinished(success, errorCode);
                      }
                  });
}

void VelkCloud::UploadFinished(bool success, std::int64_t errorCode) {
    if (success) {
        SetLabel("YOUR DATA HAS BEEN UPLOADED!");
    } else {
        // The confirmation hid the action buttons; they come back so that the player can retry.
        SetShown(downloadUploadButtons, true);
        ShowRetry("FAILED TO UPLOAD! CODE: " + std::to_string(errorCode) + " TRY RESTARTING YOUR DEVICE");
    }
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
    VelkCloudStore* store = VelkCloudStore::singleton.get();
    if (!store) {
        engine::Log::Error("[VelkCloud] No cloud store runs");
        DownloadFinished(false, engine::ServiceError::InternalError, nullptr);
        return;
    }
    store->Download(requestEmail_, engine::ServiceSettings::Current().cloudPassword,
                    [self = engine::Ref<VelkCloud>(this)](bool success, std::int64_t errorCode,
                                                          std::shared_ptr<engine::CloudFile> file) {
                        if (VelkCloud* screen = self.get()) {
                            screen->DownloadFinished(success, errorCode, file);
                        }
                    });
}

void VelkCloud::DownloadFinished(bool success, std::int64_t errorCode, const std::shared_ptr<engine::CloudFile>& file) {
    SetShown(blocker, false);
    if (!success) {
        ShowRetry(errorCode == engine::ServiceError::FileNotFound
                      ? std::string(kNoCloudDataText)
                      : "ERROR CODE: " + std::to_string(errorCode) + " - TRY RESTARTING YOUR DEVICE");
        return;
    }
    std::optional<std::string> text = ReadDownloadedSave(file);
    if (!text) {
        return;
    }
    fetchedContent = std::move(*text);
    forUpload = false;
    SetShown(downloadUploadButtons, false);
    SetShown(yesNoButtons, true);
    SetLabel(GameStrings::Get("ui/cloud", 14));
}

// Nothing of the device's save changes here: the copy is only decoded and checked.
std::optional<std::string> VelkCloud::ReadDownloadedSave(const std::shared_ptr<engine::CloudFile>& file) {
    const std::string payload = file ? file->GetString(VelkCloudStore::kDataKey) : std::string();
    std::optional<std::string> text;
    if (!payload.empty()) {
        text = StringCompressor::DecompressString(payload);
    }
    if (payload.empty() || (text && text->empty())) {
        ShowRetry(kNoCloudDataText);
        return std::nullopt;
    }
    if (!text || !VelkSaveData::ReadSaveTextTree(*text)) {
        ShowRetry(kUnreadableCloudDataText);
        return std::nullopt;
    }
    return text;
}

void VelkCloud::ShowRetry(const std::string& text) {
    SetLabel(text);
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
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}
