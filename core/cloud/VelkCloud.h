// The cloud-save screen (scene "VelkCloud"): signs the player in through the account dialog (a device
// still signed in goes straight on), then copies the device's save up to the cloud or replaces it with the
// cloud copy. Each question shows both games side by side and warns, No first, when the game about to
// replace the other is older. A game that a download replaced is kept aside and offered back once.
#pragma once

#include "core/cloud/CloudSaveSummary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/CloudFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
    // Preference set to 1 once the kept replaced game has been offered back.
    static constexpr const char* kReplacedOfferedKey = "cloud_replaced_game_offered";

    // Set by the scene. Each action button carries a canvas group for its alpha.
    engine::Ref<engine::Text> mainLabel;
    engine::Ref<engine::Button> downloadButton;
    engine::Ref<engine::Button> uploadButton;
    engine::Ref<engine::GameObject> downloadUploadButtons;
    engine::Ref<engine::GameObject> yesNoButtons;
    engine::Ref<engine::GameObject> okButton;
    engine::Ref<engine::GameObject> exitButton;
    engine::Ref<engine::GameObject> blocker;
    // The two games of a question, side by side, and the Yes and No buttons, which swap places so that
    // No comes first when the question warns.
    engine::Ref<engine::GameObject> comparison;
    engine::Ref<engine::Text> deviceColumn;
    engine::Ref<engine::Text> otherColumn;
    engine::Ref<engine::RectTransform> yesButton;
    engine::Ref<engine::RectTransform> noButton;

    engine::Ref<UIAccountAuthenticator> accountAuthenticator;
    // While set, the buttons that check it do nothing (an upload runs, or the screen is leaving).
    bool lockedScene = false;
    // What Yes confirms: the upload, or replacing the device's save with the download.
    bool forUpload = false;
    // The save text of the last download, checked to read as a save.
    std::string fetchedContent;
    bool usingNewSystem = true;
    // What Yes answers instead while set: taking back the kept replaced game.
    bool offeringKeptGame = false;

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
    void AuthenticatorClosed(bool signedIn);
    // The choice of upload and download (or the sign-in notice) after the dialog and after each answer.
    void ShowChoices();
    // Offers the kept replaced game back when it has not been offered yet; false when there is none.
    bool OfferKeptGame();
    void TakeBackKeptGame();
    // Shows a question: `text`, the device's game beside `other` under `otherHeading`, and the warning
    // `warningLine` ("ui/cloud"; 0 for none) with No first.
    void Ask(const std::string& text, const std::string& otherHeading, const std::optional<CloudSaveSummary>& other,
             int warningLine);
    void HideQuestion();
    void SendCloudCheck();
    // Downloads the cloud copy for the e-mail read before, and hands the answer to `step`.
    using FetchedStep = void (VelkCloud::*)(bool, std::int64_t, const std::shared_ptr<engine::CloudFile>&);
    void Fetch(FetchedStep step);
    void CloudCheckFinished(bool success, std::int64_t errorCode, const std::shared_ptr<engine::CloudFile>& file);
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

    // The device's game as stored now; none without one.
    static std::optional<CloudSaveSummary> DeviceGame();
    // The game of a downloaded cloud file (its payload already decoded as `text`).
    static std::optional<CloudSaveSummary> CloudGame(const std::string& text, const engine::CloudFile& file);
    // Gives both action buttons back (upload only with a save on the device) and shows them.
    void OfferActions();

    // The e-mail read when the request was asked for, used when it is sent.
    std::string requestEmail_;
    bool signedIn_ = false;
};
