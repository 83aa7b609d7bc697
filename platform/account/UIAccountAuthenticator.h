// The e-mail account dialog: sign in, register, or ask for a password-recovery e-mail. Its owner calls
// Show once and UpdateControl every frame; the dialog calls the close callback once and destroys itself.
// The last signed-in account is remembered on the device for the cloud saves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/services/AccountRequest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIAccountAuthenticator : public engine::Behaviour<UIAccountAuthenticator> {
public:
    enum class Status {
        Idle = 0,
        RetrievingAccountInfo = 1,
        ShowingLoginPage = 2,
        ShowingForgotPage = 3,
        ShowingRegistrationPage = 4,
        ShowingOutdatedPage = 5,
        AttemptingLogin = 6,
        AttemptingRecoveryEmail = 7,
        AttemptingRegistration = 8,
        ShowingLoginError = 9,
        ShowingRecoveryError = 10,
        ShowingRegistrationError = 11,
        ShowingSuccessfulLogin = 12,
        ShowingSuccessfulRecovery = 13,
        ShowingSuccessfulRegistration = 14,
        Exiting = 15,
    };

    // The answer of a service-layer request: with hasError false the request holds the account id and
    // e-mail, otherwise its error.
    using AccountCallback = std::function<void(bool hasError, const engine::AccountRequest& answer)>;
    using AccountAuthenticationCallback = AccountCallback;
    using SendRecoveryEmailCallback = AccountCallback;
    using AccountRegistrationCallback = AccountCallback;
    using AccountRetrievalCallback = AccountCallback;

    static constexpr const char* kAuthenticatedOnceKey = "playfab_authenticated_once";
    static constexpr const char* kLatestIdKey = "playfab_latest_authenticated_id";
    static constexpr const char* kLatestEmailKey = "playfab_latest_authenticated_email";

    engine::Ref<engine::GameObject> _viewStatus;
    engine::Ref<engine::GameObject> _viewLogin;
    engine::Ref<engine::GameObject> _viewRegister;
    engine::Ref<engine::GameObject> _viewForgot;
    engine::Ref<engine::GameObject> _viewOutdatedNotice;
    engine::Ref<engine::Text> _labelStatus;
    engine::Ref<engine::InputField> _fieldLoginEmail;
    engine::Ref<engine::InputField> _fieldLoginPassword;
    engine::Ref<engine::InputField> _fieldRegisterEmail;
    engine::Ref<engine::InputField> _fieldRegisterPassword;
    engine::Ref<engine::InputField> _fieldForgotEmail;
    engine::Ref<engine::RectTransform> _buttonLoginLogin;
    engine::Ref<engine::RectTransform> _buttonLoginForgot;
    engine::Ref<engine::RectTransform> _buttonLoginRegister;
    engine::Ref<engine::RectTransform> _buttonOutdatedDismiss;
    engine::Ref<engine::RectTransform> _buttonBack;
    engine::Ref<engine::RectTransform> _buttonRegisterRegister;
    engine::Ref<engine::RectTransform> _buttonForgotSend;
    engine::Ref<engine::RectTransform> _buttonStatusDismiss;

    Status status() const { return _status; }

    // Opens the dialog. With the device signed in it first checks the account and closes at once, signed
    // in, when that is `desiredAccountID` (the session is kept, no new one opened); a session the server
    // has ended is told to the player. Otherwise it shows the login page on a device that has signed in
    // before, else the notice for devices that never have. `onClose` hears whether the device is signed
    // in as the dialog closes.
    void Show(std::optional<std::string> desiredAccountID, std::function<void(bool)> onClose);
    // The owner's per-frame step: at most one button action per call.
    void UpdateControl();

    // The e-mail of the account last signed in on this device; none when never stored.
    static std::optional<std::string> GetCurrentAccountEmail();
    // The id of that account; none when never stored.
    static std::optional<std::string> GetCurrentAccountID();
    // Records the last signed-in account; an empty id forgets it.
    static void ReportLatestAuthenticatedAccount(const std::string& accountID, const std::string& email);

    void DisplayLoginPage();
    void DisplayForgotPage();
    void DisplayRegistrationPage();
    void DisplayOutdatedPage();
    void Close();
    void AttemptLogin(const std::string& email, const std::string& password);
    void AttemptSendResetEmail(const std::string& email);
    void AttemptRegistration(const std::string& email, const std::string& password);

    // The service layer: records or forgets the account as each answer says, then calls back on a later
    // frame (or at once when the service already answered).
    static void AttemptAccountAuthentication(const std::string& email, const std::string& password,
                                             AccountAuthenticationCallback callback);
    static void AttemptSendResetEmail(const std::string& email, SendRecoveryEmailCallback callback);
    static void AttemptAccountRegistration(const std::string& email, const std::string& password,
                                           AccountRegistrationCallback callback);
    static void RetrieveAccountInfo(AccountRetrievalCallback callback);

private:
    // What the status view shows for one kind of request: its waiting status, texts and outcomes.
    struct RequestPage;
    static const RequestPage kLoginRequest;
    static const RequestPage kRecoveryRequest;
    static const RequestPage kRegistrationRequest;

    void ShowOnly(const engine::Ref<engine::GameObject>& view);
    void AfterAccountCheck(bool hasError, const engine::AccountRequest& answer,
                           const std::optional<std::string>& desiredAccountID);
    void ShowLandingPage();
    // Shows the status view with the request's progress text; its answer counts only while `_status`
    // is still the request's own.
    void BeginRequest(const RequestPage& page);
    void FinishRequest(const RequestPage& page, bool hasError, const engine::AccountRequest& answer,
                       const std::string& email);
    // A callback that reaches this dialog only while it exists.
    template <class Step> AccountCallback WhileOpen(Step step);
    void SetStatusText(const std::string& text, engine::Color color);
    // Shows `text` as the failure `failure`, with the dismiss button that leads back to the login page.
    void ShowFailure(Status failure, const std::string& text);
    // Names the first empty field of a request; true when one is empty.
    bool NamedEmptyField(Status failure, const engine::Ref<engine::InputField>& email,
                         const engine::Ref<engine::InputField>* password);
    // The text of a refusal for now, with how long to wait in the player's language.
    static std::string WaitText(std::int64_t seconds);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void SetShown(const engine::Ref<engine::RectTransform>& object, bool shown);
    static bool Tapped(const engine::Ref<engine::RectTransform>& button);
    static std::string TextOf(const engine::Ref<engine::InputField>& field);
    static void ClearField(const engine::Ref<engine::InputField>& field);

    std::function<void(bool)> _onClose;
    bool _successfullyLoggedDuringThisInstance = false;
    Status _status = Status::Idle;
};
