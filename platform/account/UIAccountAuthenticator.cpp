/*
 * Runs the account dialog as a state machine on _status, which decides both which buttons
 * UpdateControl reads and whether a late answer still counts. Show begins with an account check or
 * a landing page, and taps then lead to another page, a request or Close. A request passes through
 * BeginRequest, a static service call and FinishRequest, which puts the outcome on the status
 * view. Because an answer can arrive during the service call itself, the waiting status has to be
 * set before the service is asked. The remembered account is updated in the static calls, so it
 * stays correct even when the dialog is gone.
 */
#include "platform/account/UIAccountAuthenticator.h"

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Routines.h"
#include "engine/services/AccountService.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "platform/account/MobileButtonController.h"
#include "services/text/GameStrings.h"

#include <utility>
#include <vector>

namespace {

using engine::AccountRequest;
using engine::ServiceError;

const engine::Color kProgressColor = engine::Color::Black();
const engine::Color kSuccessColor = engine::Color::FromBytes(20, 140, 40);
const engine::Color kFailureColor = engine::Color::FromBytes(200, 30, 30);

constexpr const char* kWrongLoginText = "Failed to login: wrong e-mail address or password!";
constexpr const char* kInvalidEmailText = "Error: this e-mail address is not valid!";
// Key under which GameStrings holds the translated lines numbered below. WaitText puts a value
// into the wait, seconds and minutes lines, so those need an XXX placeholder.
constexpr const char* kTexts = "android/cloud";
constexpr int kEnterEmailLine = 11;
constexpr int kEnterPasswordLine = 12;
constexpr int kWaitLine = 13;
constexpr int kSecondsLine = 14;
constexpr int kMinutesLine = 15;
constexpr int kSignedOutLine = 16;
// Waits up to this many seconds are told in seconds, longer ones in whole minutes (rounded up).
constexpr std::int64_t kLongestWaitInSeconds = 90;

// Replaces the first XXX and leaves later ones alone; a text without the placeholder comes back
// unchanged, so the value is then not shown.
std::string Replaced(std::string text, const std::string& value) {
    if (const std::size_t at = text.find("XXX"); at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

// Holds a bare pointer, so the text must outlive the table; string literals do.
struct FailureText {
    std::int64_t code;
    const char* text;
};

// Both parameters are taken by value because a coroutine keeps its own copies across the wait.
// References would dangle once WhenAnswered has returned, and the shared pointer keeps the request
// alive until `then` has read it.
engine::Routine Answer(std::shared_ptr<AccountRequest> request, std::function<void(const AccountRequest&)> then) {
    co_await request;
    then(*request);
}

// Runs `then` once the request has its answer, whatever becomes of the dialog that asked.
void WhenAnswered(std::shared_ptr<AccountRequest> request, std::function<void(const AccountRequest&)> then) {
    engine::Routines::Run(Answer(std::move(request), std::move(then)));
}

// Reads the answer's error, so it is called just in the branches where HasError is true.
void LogFailure(const char* what, const AccountRequest& answer) {
    engine::Log::Error(std::string("[UIAccountAuthenticator] ") + what + " failed: " + answer.Error().message);
}

} // namespace

// One table per kind of request lets BeginRequest and FinishRequest serve sign-in, recovery and
// registration alike. The `waiting` status must differ between tables, since it is how an answer
// is matched to the request still on screen.
struct UIAccountAuthenticator::RequestPage {
    Status waiting;
    const char* progressText;
    const char* successText;
    Status success;
    Status failure;
    // Texts for the codes the player is told apart; any other code shows "Error: " and its name.
    std::vector<FailureText> failureTexts;

    // The first matching entry wins. A code without an entry, such as TooManyAttempts with no
    // known wait, falls through to the error's name.
    std::string FailureTextFor(const ServiceError& error) const {
        for (const FailureText& known : failureTexts) {
            if (known.code == error.code) {
                return known.text;
            }
        }
        return "Error: " + error.name;
    }
};

// The values follow the field order of RequestPage. An unknown account and a wrong password share
// one text, so the player is not told which of the two was wrong. The success text ends in a line
// break because FinishRequest appends the e-mail address to it.
const UIAccountAuthenticator::RequestPage UIAccountAuthenticator::kLoginRequest{
    Status::AttemptingLogin,
    "Performing login...",
    "Success! You are now logged in!\n",
    Status::ShowingSuccessfulLogin,
    Status::ShowingLoginError,
    {{ServiceError::InvalidParams, kWrongLoginText},
     {ServiceError::AccountNotFound, kWrongLoginText},
     {ServiceError::InvalidEmailOrPassword, kWrongLoginText}},
};

const UIAccountAuthenticator::RequestPage UIAccountAuthenticator::kRecoveryRequest{
    Status::AttemptingRecoveryEmail,
    "Sending reset e-mail...",
    "Success! An e-mail was sent with instructions to reset your password!\n",
    Status::ShowingSuccessfulRecovery,
    Status::ShowingRecoveryError,
    {{ServiceError::InvalidParams, kInvalidEmailText}, {ServiceError::InvalidEmailAddress, kInvalidEmailText}},
};

// Registration can tell a bad address, a taken address and a bad password apart; InvalidParams
// names neither field, so its text covers both.
const UIAccountAuthenticator::RequestPage UIAccountAuthenticator::kRegistrationRequest{
    Status::AttemptingRegistration,
    "Registering account...",
    "Success! Your account has been registered!\n",
    Status::ShowingSuccessfulRegistration,
    Status::ShowingRegistrationError,
    {{ServiceError::InvalidParams, "The given the e-mail or password is invalid!"},
     {ServiceError::InvalidEmailAddress, kInvalidEmailText},
     {ServiceError::EmailAddressNotAvailable, "Error: this e-mail address is already being used!"},
     {ServiceError::InvalidPassword, "Error: this password is not valid!"}},
};

// Captures a Ref instead of a bare `this`, because the answer can come after the dialog is
// destroyed; the step is then skipped. Steps get the dialog as an argument and should capture
// values, since they outlive the function that made them. After Close the object still exists
// until the end of the frame, which is why the steps also compare _status.
template <class Step> UIAccountAuthenticator::AccountCallback UIAccountAuthenticator::WhileOpen(Step step) {
    return [self = engine::Ref<UIAccountAuthenticator>(this), step](bool hasError, const AccountRequest& answer) {
        if (UIAccountAuthenticator* dialog = self.get()) {
            step(*dialog, hasError, answer);
        }
    };
}

// The callback and the status are stored before anything else: the account check may be answered
// at once, and AfterAccountCheck could then call Close before Show returns. Without the status set
// first, that answer would be dropped as stale.
void UIAccountAuthenticator::Show(std::optional<std::string> desiredAccountID, std::function<void(bool)> onClose) {
    _onClose = std::move(onClose);
    _status = Status::RetrievingAccountInfo;
    SetStatusText("Checking your authentication status...", kProgressColor);
    ShowOnly(_viewStatus);
    SetShown(_buttonStatusDismiss, false);
    // With no session there is nothing to ask the service, so the landing page comes up directly.
    if (!engine::AccountService::Current().IsSignedIn()) {
        ShowLandingPage();
        return;
    }
    RetrieveAccountInfo(
        WhileOpen([desiredAccountID](UIAccountAuthenticator& dialog, bool hasError, const AccountRequest& answer) {
            dialog.AfterAccountCheck(hasError, answer, desiredAccountID);
        }));
}

// RetrieveAccountInfo has already recorded or forgotten the account when this runs. A different
// account, no desired id, or an error other than NotAuthenticated all end at the landing page.
void UIAccountAuthenticator::AfterAccountCheck(bool hasError, const AccountRequest& answer,
                                               const std::optional<std::string>& desiredAccountID) {
    if (_status != Status::RetrievingAccountInfo) {
        return;
    }
    // An empty desired id counts as none, so it can't match an answer whose id is empty too. The
    // flag is set before Close because Close passes it to the owner.
    if (!hasError && desiredAccountID && !desiredAccountID->empty() && *desiredAccountID == answer.AccountId()) {
        _successfullyLoggedDuringThisInstance = true;
        Close();
        return;
    }
    // The server no longer knows the session: another sign-in pushed it out (or it lapsed).
    if (hasError && answer.Error().code == ServiceError::NotAuthenticated) {
        ShowFailure(Status::ShowingLoginError, GameStrings::Get(kTexts, kSignedOutLine));
        return;
    }
    ShowLandingPage();
}

// Reads a flag that outlives sign-out: forgetting the account does not reset it, so the notice
// stays away once an account with an e-mail has been recorded here.
void UIAccountAuthenticator::ShowLandingPage() {
    if (engine::Preferences::GetInt(kAuthenticatedOnceKey, 0) == 1) {
        DisplayLoginPage();
    } else {
        DisplayOutdatedPage();
    }
}

// The status is read once per call, so a page opened by a tap gets its own buttons read from the
// next call on. The else-if order decides which button wins if several report a tap in the same
// frame.
void UIAccountAuthenticator::UpdateControl() {
    switch (_status) {
    case Status::ShowingLoginPage:
        if (Tapped(_buttonLoginLogin)) {
            // A request starts when both fields hold text; otherwise NamedEmptyField has already
            // switched to the error page.
            if (!NamedEmptyField(Status::ShowingLoginError, _fieldLoginEmail, &_fieldLoginPassword)) {
                AttemptLogin(TextOf(_fieldLoginEmail), TextOf(_fieldLoginPassword));
            }
        } else if (Tapped(_buttonLoginForgot)) {
            DisplayForgotPage();
        } else if (Tapped(_buttonLoginRegister)) {
            DisplayRegistrationPage();
        } else if (Tapped(_buttonBack)) {
            Close();
        }
        break;
    case Status::ShowingForgotPage:
        if (Tapped(_buttonForgotSend)) {
            if (!NamedEmptyField(Status::ShowingRecoveryError, _fieldForgotEmail, nullptr)) {
                AttemptSendResetEmail(TextOf(_fieldForgotEmail));
            }
        } else if (Tapped(_buttonBack)) {
            DisplayLoginPage();
        }
        break;
    case Status::ShowingRegistrationPage:
        if (Tapped(_buttonRegisterRegister)) {
            if (!NamedEmptyField(Status::ShowingRegistrationError, _fieldRegisterEmail, &_fieldRegisterPassword)) {
                AttemptRegistration(TextOf(_fieldRegisterEmail), TextOf(_fieldRegisterPassword));
            }
        } else if (Tapped(_buttonBack)) {
            DisplayLoginPage();
        }
        break;
    case Status::ShowingOutdatedPage:
        if (Tapped(_buttonOutdatedDismiss)) {
            DisplayLoginPage();
        }
        break;
    case Status::ShowingLoginError:
    case Status::ShowingRecoveryError:
    case Status::ShowingRegistrationError:
    // A sent recovery e-mail signs nobody in, so it shares the way back to the login page with the
    // failures.
    case Status::ShowingSuccessfulRecovery:
        if (Tapped(_buttonStatusDismiss) || Tapped(_buttonBack)) {
            DisplayLoginPage();
        }
        break;
    // Both outcomes leave the device signed in. The flag is set here, when the player dismisses
    // the message, and reaches the owner through Close.
    case Status::ShowingSuccessfulLogin:
    case Status::ShowingSuccessfulRegistration:
        if (Tapped(_buttonStatusDismiss) || Tapped(_buttonBack)) {
            _successfullyLoggedDuringThisInstance = true;
            Close();
        }
        break;
    // While idle, waiting for an answer or exiting, no button is read, so a second request cannot
    // be started over a running one.
    default:
        break;
    }
}

// Can be empty while GetCurrentAccountID has a value, because an account recorded without an
// e-mail has its e-mail key deleted.
std::optional<std::string> UIAccountAuthenticator::GetCurrentAccountEmail() {
    if (!engine::ProtectedStore::HasKey(kLatestEmailKey)) {
        return std::nullopt;
    }
    return engine::ProtectedStore::GetString(kLatestEmailKey);
}

std::optional<std::string> UIAccountAuthenticator::GetCurrentAccountID() {
    if (!engine::ProtectedStore::HasKey(kLatestIdKey)) {
        return std::nullopt;
    }
    return engine::ProtectedStore::GetString(kLatestIdKey);
}

// The two keys must describe the same account. With a new id and an empty e-mail, the old e-mail
// is deleted so it can't be taken for the new account's; with an empty id, both go and the e-mail
// argument is ignored.
void UIAccountAuthenticator::ReportLatestAuthenticatedAccount(const std::string& accountID, const std::string& email) {
    if (accountID.empty()) {
        engine::ProtectedStore::DeleteKey(kLatestIdKey);
        engine::ProtectedStore::DeleteKey(kLatestEmailKey);
    } else {
        engine::ProtectedStore::SetString(kLatestIdKey, accountID);
        if (email.empty()) {
            engine::ProtectedStore::DeleteKey(kLatestEmailKey);
        } else {
            engine::ProtectedStore::SetString(kLatestEmailKey, email);
            // Set just when both id and e-mail are known; ShowLandingPage compares it with 1.
            engine::Preferences::SetInt(kAuthenticatedOnceKey, 1);
        }
    }
    // The flag and the account keys live in different stores, so each store needs its own save.
    engine::Preferences::Save();
    engine::ProtectedStore::Save();
}

// The e-mail stays as typed (a failed sign-in is tried again with the same address); the password goes.
void UIAccountAuthenticator::DisplayLoginPage() {
    ShowOnly(_viewLogin);
    _status = Status::ShowingLoginPage;
    ClearField(_fieldLoginPassword);
    SetShown(_buttonBack, true);
}

void UIAccountAuthenticator::DisplayForgotPage() {
    ShowOnly(_viewForgot);
    _status = Status::ShowingForgotPage;
    ClearField(_fieldForgotEmail);
    SetShown(_buttonBack, true);
}

void UIAccountAuthenticator::DisplayRegistrationPage() {
    ShowOnly(_viewRegister);
    _status = Status::ShowingRegistrationPage;
    ClearField(_fieldRegisterEmail);
    ClearField(_fieldRegisterPassword);
    SetShown(_buttonBack, true);
}

// Reached from the landing step. The back button is hidden because UpdateControl reads just the OK
// button in this status, and OK leads on to the login page.
void UIAccountAuthenticator::DisplayOutdatedPage() {
    ShowOnly(_viewOutdatedNotice);
    _status = Status::ShowingOutdatedPage;
    ClearField(_fieldLoginEmail);
    ClearField(_fieldLoginPassword);
    SetShown(_buttonBack, false);
}

// The object goes at the end of the frame; the owner hears of the close once.
void UIAccountAuthenticator::Close() {
    if (_status == Status::Exiting) {
        return;
    }
    // Set before the owner is called, so a Close made from inside the callback returns early and
    // answers still on their way no longer match a waiting status.
    _status = Status::Exiting;
    engine::GameObject::Destroy(&gameObject());
    // The callback is moved out of the member before it runs, which leaves nothing to call a
    // second time. An empty callback is skipped.
    if (std::function<void(bool)> onClose = std::exchange(_onClose, nullptr)) {
        onClose(_successfullyLoggedDuringThisInstance);
    }
}

// BeginRequest has to come first, since FinishRequest accepts an answer just while the status is
// AttemptingLogin. The e-mail is captured by copy because the reference may be gone when the
// answer comes.
void UIAccountAuthenticator::AttemptLogin(const std::string& email, const std::string& password) {
    BeginRequest(kLoginRequest);
    AttemptAccountAuthentication(
        email, password,
        WhileOpen([email](UIAccountAuthenticator& dialog, bool hasError, const AccountRequest& answer) {
            dialog.FinishRequest(kLoginRequest, hasError, answer, email);
        }));
}

void UIAccountAuthenticator::AttemptSendResetEmail(const std::string& email) {
    BeginRequest(kRecoveryRequest);
    // Two arguments select the static overload that talks to the service, not this method again.
    AttemptSendResetEmail(
        email, WhileOpen([email](UIAccountAuthenticator& dialog, bool hasError, const AccountRequest& answer) {
            dialog.FinishRequest(kRecoveryRequest, hasError, answer, email);
        }));
}

void UIAccountAuthenticator::AttemptRegistration(const std::string& email, const std::string& password) {
    BeginRequest(kRegistrationRequest);
    AttemptAccountRegistration(
        email, password,
        WhileOpen([email](UIAccountAuthenticator& dialog, bool hasError, const AccountRequest& answer) {
            dialog.FinishRequest(kRegistrationRequest, hasError, answer, email);
        }));
}

// The dismiss button stays hidden until FinishRequest shows it with the outcome. Nothing here
// touches the back button.
void UIAccountAuthenticator::BeginRequest(const RequestPage& page) {
    ShowOnly(_viewStatus);
    SetShown(_buttonStatusDismiss, false);
    _status = page.waiting;
    SetStatusText(page.progressText, kProgressColor);
}

void UIAccountAuthenticator::FinishRequest(const RequestPage& page, bool hasError, const AccountRequest& answer,
                                           const std::string& email) {
    // An answer that arrives after the dialog has moved on, for instance to Exiting, must not
    // overwrite the current page.
    if (_status != page.waiting) {
        return;
    }
    if (hasError) {
        const ServiceError& error = answer.Error();
        // The wait text needs a positive number of seconds. TooManyAttempts with 30 seconds goes
        // to WaitText; with 0 it goes to FailureTextFor, which shows the error's name.
        const bool waitKnown = error.code == ServiceError::TooManyAttempts && error.retryAfterSeconds > 0;
        SetStatusText(waitKnown ? WaitText(error.retryAfterSeconds) : page.FailureTextFor(error), kFailureColor);
        _status = page.failure;
    } else {
        SetStatusText(page.successText + email, kSuccessColor);
        _status = page.success;
    }
    SetShown(_buttonStatusDismiss, true);
}

// The record is updated before the callback runs, so the callback already sees the new account.
// The lambda holds no dialog, so this happens even if the dialog has closed. A failure with
// whatever code forgets the remembered account.
void UIAccountAuthenticator::AttemptAccountAuthentication(const std::string& email, const std::string& password,
                                                          AccountAuthenticationCallback callback) {
    WhenAnswered(engine::AccountService::Current().SignIn(email, password),
                 [email, callback](const AccountRequest& answer) {
                     if (answer.HasError()) {
                         LogFailure("Sign-in", answer);
                         ReportLatestAuthenticatedAccount({}, {});
                     } else {
                         ReportLatestAuthenticatedAccount(answer.AccountId(), email);
                     }
                     if (callback) {
                         callback(answer.HasError(), answer);
                     }
                 });
}

// Asking for a recovery e-mail changes no session, so unlike the other service calls it leaves the
// remembered account alone.
void UIAccountAuthenticator::AttemptSendResetEmail(const std::string& email, SendRecoveryEmailCallback callback) {
    WhenAnswered(engine::AccountService::Current().SendRecoveryEmail(email), [callback](const AccountRequest& answer) {
        if (answer.HasError()) {
            LogFailure("Recovery e-mail", answer);
        }
        if (callback) {
            callback(answer.HasError(), answer);
        }
    });
}

void UIAccountAuthenticator::AttemptAccountRegistration(const std::string& email, const std::string& password,
                                                        AccountRegistrationCallback callback) {
    WhenAnswered(engine::AccountService::Current().Register(email, password),
                 [email, callback](const AccountRequest& answer) {
                     if (answer.HasError()) {
                         LogFailure("Registration", answer);
                         ReportLatestAuthenticatedAccount({}, {});
                     } else {
                         // A successful registration is recorded like a sign-in, with the e-mail
                         // as it was passed in.
                         ReportLatestAuthenticatedAccount(answer.AccountId(), email);
                     }
                     if (callback) {
                         callback(answer.HasError(), answer);
                     }
                 });
}

void UIAccountAuthenticator::RetrieveAccountInfo(AccountRetrievalCallback callback) {
    WhenAnswered(engine::AccountService::Current().GetAccountInfo(), [callback](const AccountRequest& answer) {
        if (answer.HasError()) {
            LogFailure("Account check", answer);
            ReportLatestAuthenticatedAccount({}, {});
        } else {
            // No address was typed for this call, so the e-mail comes from the answer; if it is
            // empty, the stored one is deleted.
            ReportLatestAuthenticatedAccount(answer.AccountId(), answer.Email());
        }
        if (callback) {
            callback(answer.HasError(), answer);
        }
    });
}

// Views are compared by object, so `view` should be one of the five listed. A new view must be
// added to the list, or it would stay visible beneath the others.
void UIAccountAuthenticator::ShowOnly(const engine::Ref<engine::GameObject>& view) {
    for (const engine::Ref<engine::GameObject>* each :
         {&_viewStatus, &_viewLogin, &_viewRegister, &_viewForgot, &_viewOutdatedNotice}) {
        SetShown(*each, each->get() == view.get());
    }
}

void UIAccountAuthenticator::SetStatusText(const std::string& text, engine::Color color) {
    if (engine::Text* label = _labelStatus.get()) {
        label->SetText(text);
        label->SetColor(color);
    }
}

// Used for failures found without a RequestPage. It shows the back button too, because after the
// account check in Show that button may still be hidden as the template left it.
void UIAccountAuthenticator::ShowFailure(Status failure, const std::string& text) {
    ShowOnly(_viewStatus);
    SetStatusText(text, kFailureColor);
    _status = failure;
    SetShown(_buttonStatusDismiss, true);
    SetShown(_buttonBack, true);
}

// The e-mail is checked first, so with both fields empty just the e-mail is named. A null
// `password` means the request has no such field. Spaces count as text, and a field that is not
// wired up reads as empty.
bool UIAccountAuthenticator::NamedEmptyField(Status failure, const engine::Ref<engine::InputField>& email,
                                             const engine::Ref<engine::InputField>* password) {
    if (TextOf(email).empty()) {
        ShowFailure(failure, GameStrings::Get(kTexts, kEnterEmailLine));
        return true;
    }
    if (password && TextOf(*password).empty()) {
        ShowFailure(failure, GameStrings::Get(kTexts, kEnterPasswordLine));
        return true;
    }
    return false;
}

// Builds the text in two steps: the number goes into the seconds or minutes line, and that result
// goes into the wait line. Adding 59 before dividing rounds up, so the player is not told too
// short a wait: 90 stays 90 seconds, 91 gives 150 / 60 = 2 minutes, and 121 gives 180 / 60 = 3.
std::string UIAccountAuthenticator::WaitText(std::int64_t seconds) {
    const std::string wait =
        seconds <= kLongestWaitInSeconds
            ? Replaced(GameStrings::Get(kTexts, kSecondsLine), std::to_string(seconds))
            : Replaced(GameStrings::Get(kTexts, kMinutesLine), std::to_string((seconds + 59) / 60));
    return Replaced(GameStrings::Get(kTexts, kWaitLine), wait);
}

// A reference with no object behind it is passed over, so a view or button missing from the layout
// does not stop the dialog.
void UIAccountAuthenticator::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(shown);
    }
}

// Buttons are held by their RectTransform, so the switch is made on the game object that owns it.
void UIAccountAuthenticator::SetShown(const engine::Ref<engine::RectTransform>& object, bool shown) {
    if (engine::RectTransform* target = object.get()) {
        target->gameObject().SetActive(shown);
    }
}

bool UIAccountAuthenticator::Tapped(const engine::Ref<engine::RectTransform>& button) {
    return MobileButtonController::WasTapped(button.get());
}

// A missing field gives an empty string, which NamedEmptyField then reports as not filled in.
std::string UIAccountAuthenticator::TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.get();
    return input ? input->text() : std::string();
}

void UIAccountAuthenticator::ClearField(const engine::Ref<engine::InputField>& field) {
    if (engine::InputField* input = field.get()) {
        input->SetText({});
    }
}
