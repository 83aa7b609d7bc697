// The cloud-save screen (scene "VelkCloud"): signs the player in through the account dialog, then copies
// the device's save up to the cloud or, after asking, replaces it with the cloud copy.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/CloudFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/account/UIAccountAuthenticator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VelkCloud : public engine::Behaviour<VelkCloud> {
public:
    static constexpr const char* kScene = "VelkCloud";
    static constexpr const char* kTitleScene = "VelkTitle";
    // Seconds between showing the blocker and sending a request.
    static constexpr float kRequestDelay = 0.05f;

    // Set by the scene. Each action button carries a canvas group for its alpha.
    engine::Ref<engine::Text> mainLabel;
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> uploadButton;
    engine::Ref<engine::GameObject> downloadUploadButtons;
    engine::Ref<engine::GameObject> yesNoButtons;
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> blocker;

    engine::Ref<UIAccountAuthenticator> accountAuthenticator;
    // While set, the buttons that check it do nothing (an upload runs, or the screen is leaving).
    bool lockedScene = false;
    // What Yes confirms: the upload, or replacing the device's save with the download.
    bool forUpload = false;
    // The save text of the last download, checked to read as a save.
    std::string fetchedContent;
    bool usingNewSystem = true;

    VelkCloud();

    // Button actions.
    void UploadPressed();
    void AndroidUploadPressed();
    void DownloadPressed();
    void AndroidDownloadPressed();
    void OverwriteYes();
    void OverwriteNo();
    void OKPressed();
    void ExitButtonPressed();

    // Opens the account dialog (the first frame also makes a save record, which runs the start-up content
    // load when none ran yet).
    void Start() override;
    void Update() override;

private:
    void AuthenticatorClosed(bool signedInDuringDialog);
    void SendUpload();
    void SendDownload();
    void UploadFinished(bool success, std::int64_t errorCode);
    void DownloadFinished(bool success, std::int64_t errorCode, const std::shared_ptr<engine::CloudFile>& file);
    // The cloud copy's save text, or none after showing why it cannot be offered.
    std::optional<std::string> ReadDownloadedSave(const std::shared_ptr<engine::CloudFile>& file);
    void StoreDownloadedSave();
    // Shows `text` and gives both action buttons back.
    void ShowRetry(const std::string& text);

    void SetLabel(const std::string& text);
    void DisableActionButtons(float alpha);
    static void Disable(const engine::Ref<engine::Button>& button, float alpha);
    static void Enable(const engine::Ref<engine::Button>& button);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    // The e-mail read when the request was asked for, used when it is sent.
    std::string requestEmail_;
};
