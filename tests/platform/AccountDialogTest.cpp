// The account dialog driven by taps and typing on its real controls, against scripted service answers.
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "tests/platform/AccountDialogFixture.h"

#include <gtest/gtest.h>

namespace {

using Answer = engine::ScriptedAccountAnswer;
using Status = UIAccountAuthenticator::Status;
using engine::ServiceError;

// Compared for equality with the status label, so these must be the very bytes the dialog uses for
// errors and for successes.
const engine::Color kRed = engine::Color::FromBytes(200, 30, 30);
const engine::Color kGreen = engine::Color::FromBytes(20, 140, 40);

class AccountDialogTest : public AccountDialogFixture {
protected:
    // A device on which an account signed in before: the dialog opens on its login page.
    void SignedInBefore(const std::string& email = "old@example.com") {
        // Must run before Open, because the dialog picks its first page from what is stored;
        // without it the outdated notice comes first.
        UIAccountAuthenticator::ReportLatestAuthenticatedAccount("OLD-1", email);
    }
    // Needs the login page in view, since Tap asserts that its control is active. A failed
    // assertion leaves only Tap, so the later steps still run.
    void EnterLogin(const std::string& email, const std::string& password) {
        Type(dialog()->_fieldLoginEmail, email);
        Type(dialog()->_fieldLoginPassword, password);
        Tap(dialog()->_buttonLoginLogin.get());
        Settle();
    }
    void EnterRegistration(const std::string& email, const std::string& password) {
        Type(dialog()->_fieldRegisterEmail, email);
        Type(dialog()->_fieldRegisterPassword, password);
        Tap(dialog()->_buttonRegisterRegister.get());
        Settle();
    }
    static std::string StoredEmail() { return UIAccountAuthenticator::GetCurrentAccountEmail().value_or("<none>"); }
};

TEST_F(AccountDialogTest, SignInShowsEachFailureAndForgetsTheAccountThenSucceedsAndClosesSignedIn) {
    SignedInBefore();
    // Answers are handed out in order, one per request: three failures for the loop, then the
    // success. The taps with an empty field must not use any up.
    accounts().ScriptSignIns({Answer::Failure(ServiceError::InvalidEmailOrPassword),
                              Answer::Failure(ServiceError::AccountNotFound),
                              Answer::Failure(ServiceError::ConnectionError), Answer::Success("MIRA-1")});
    Open();
    ASSERT_EQ(dialog()->status(), Status::ShowingLoginPage);
    EXPECT_EQ(ShownView(), "Login");
    EXPECT_TRUE(dialog()->_buttonBack->gameObject().activeSelf());

    // An empty field is named, and nothing is sent.
    Tap(dialog()->_buttonLoginLogin.get());
    EXPECT_EQ(StatusText(), "Please enter your e-mail address.");
    Tap(dialog()->_buttonStatusDismiss.get());
    Type(dialog()->_fieldLoginEmail, "mira@example.com");
    Tap(dialog()->_buttonLoginLogin.get());
    EXPECT_EQ(dialog()->status(), Status::ShowingLoginError);
    EXPECT_EQ(StatusText(), "Please enter your password.");
    EXPECT_EQ(dialog()->_labelStatus->color(), kRed);
    Tap(dialog()->_buttonStatusDismiss.get());
    EXPECT_EQ(dialog()->status(), Status::ShowingLoginPage);
    // No address has reached the service, so both refusals were made in the dialog itself.
    EXPECT_TRUE(accounts().RequestedEmails().empty());

    struct Case {
        const char* name;
        const char* text;
    };
    // In the order of the scripted failures. The first two share a text, so the user is not told
    // whether the address exists, while the connection error is shown by its name.
    const Case failures[] = {
        {"wrong password", "Failed to login: wrong e-mail address or password!"},
        {"unknown e-mail", "Failed to login: wrong e-mail address or password!"},
        {"no network", "Error: ConnectionError"},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        // Only the password is typed again, because dismissing the error empties that field and
        // keeps the address.
        Type(dialog()->_fieldLoginPassword, "secret-1");
        Tap(dialog()->_buttonLoginLogin.get());
        Settle();
        EXPECT_EQ(dialog()->status(), Status::ShowingLoginError);
        EXPECT_EQ(ShownView(), "Status");
        EXPECT_EQ(StatusText(), c.text);
        EXPECT_EQ(dialog()->_labelStatus->color(), kRed);
        EXPECT_EQ(StoredEmail(), "<none>") << "a failed sign-in forgets the stored account";
        Tap(dialog()->_buttonStatusDismiss.get());
        EXPECT_EQ(dialog()->status(), Status::ShowingLoginPage);
        EXPECT_EQ(dialog()->_fieldLoginPassword->text(), "") << "the password goes";
        EXPECT_EQ(dialog()->_fieldLoginEmail->text(), "mira@example.com") << "the e-mail stays";
    }

    Type(dialog()->_fieldLoginPassword, "secret-1");
    Tap(dialog()->_buttonLoginLogin.get());
    Settle();
    EXPECT_EQ(dialog()->status(), Status::ShowingSuccessfulLogin);
    EXPECT_EQ(StatusText(), "Success! You are now logged in!\nmira@example.com");
    EXPECT_EQ(dialog()->_labelStatus->color(), kGreen);
    EXPECT_EQ(StoredEmail(), "mira@example.com");
    EXPECT_EQ(engine::ProtectedStore::GetString(UIAccountAuthenticator::kLatestIdKey), "MIRA-1");
    // The callback waits for the success message to be dismissed; it is then told true exactly
    // once.
    EXPECT_TRUE(closes().empty());
    Tap(dialog()->_buttonStatusDismiss.get());
    EXPECT_EQ(closes(), std::vector<bool>{true});
    EXPECT_EQ(dialog(), nullptr) << "the dialog destroys itself";
}

TEST_F(AccountDialogTest, RegistrationErrorsHaveTheirOwnTextsAndSuccessRecordsTheNewAccount) {
    accounts().ScriptRegistrations(
        {Answer::Failure(ServiceError::InvalidParams), Answer::Failure(ServiceError::InvalidEmailAddress),
         Answer::Failure(ServiceError::EmailAddressNotAvailable), Answer::Failure(ServiceError::InvalidPassword),
         Answer::Failure(ServiceError::InternalError), Answer::Success("NEW-7")});
    Open();
    // A device that never signed in gets the notice first, without a way back.
    ASSERT_EQ(dialog()->status(), Status::ShowingOutdatedPage);
    EXPECT_EQ(ShownView(), "Outdated");
    EXPECT_FALSE(dialog()->_buttonBack->gameObject().activeSelf());
    Tap(dialog()->_buttonOutdatedDismiss.get());
    ASSERT_EQ(dialog()->status(), Status::ShowingLoginPage);

    const char* const failures[] = {
        "The given the e-mail or password is invalid!",
        "Error: this e-mail address is not valid!",
        "Error: this e-mail address is already being used!",
        "Error: this password is not valid!",
        "Error: InternalError",
    };
    for (const char* text : failures) {
        SCOPED_TRACE(text);
        Tap(dialog()->_buttonLoginRegister.get());
        ASSERT_EQ(dialog()->status(), Status::ShowingRegistrationPage);
        EnterRegistration("new@example.com", "secret-2");
        EXPECT_EQ(dialog()->status(), Status::ShowingRegistrationError);
        EXPECT_EQ(StatusText(), text);
        // Back leaves an error as the dismiss button does.
        Tap(dialog()->_buttonBack.get());
        EXPECT_EQ(dialog()->status(), Status::ShowingLoginPage);
    }
    // Five failed attempts leave this flag unset, and an unset flag reads as 0.
    EXPECT_EQ(engine::Preferences::GetInt(UIAccountAuthenticator::kAuthenticatedOnceKey), 0);

    Tap(dialog()->_buttonLoginRegister.get());
    EnterRegistration("new@example.com", "secret-2");
    EXPECT_EQ(dialog()->status(), Status::ShowingSuccessfulRegistration);
    // The address has been typed six times by now, and the text holds it once, so earlier input
    // does not pile up in the field.
    EXPECT_EQ(StatusText(), "Success! Your account has been registered!\nnew@example.com");
    EXPECT_EQ(StoredEmail(), "new@example.com");
    EXPECT_EQ(engine::Preferences::GetInt(UIAccountAuthenticator::kAuthenticatedOnceKey), 1);
    Tap(dialog()->_buttonBack.get());
    EXPECT_EQ(closes(), std::vector<bool>{true});
}

TEST_F(AccountDialogTest, RecoveryShowsItsAnswerAndKeepsTheStoredAccountWhenItFails) {
    SignedInBefore("old@example.com");
    accounts().ScriptRecoveries({Answer::Failure(ServiceError::InvalidEmailAddress), Answer::Success()});
    Open();
    Tap(dialog()->_buttonLoginForgot.get());
    ASSERT_EQ(dialog()->status(), Status::ShowingForgotPage);
    Tap(dialog()->_buttonForgotSend.get()); // an empty field is named and sends nothing
    EXPECT_EQ(dialog()->status(), Status::ShowingRecoveryError);
    EXPECT_EQ(StatusText(), "Please enter your e-mail address.");
    Tap(dialog()->_buttonStatusDismiss.get());
    // Dismissing a recovery error leads to the login page, so the recovery page has to be opened
    // again.
    Tap(dialog()->_buttonLoginForgot.get());

    Type(dialog()->_fieldForgotEmail, "not-an-address");
    Tap(dialog()->_buttonForgotSend.get());
    Settle();
    EXPECT_EQ(dialog()->status(), Status::ShowingRecoveryError);
    EXPECT_EQ(StatusText(), "Error: this e-mail address is not valid!");
    // Unlike a failed sign-in, a failed recovery says nothing about the stored account, which
    // stays.
    EXPECT_EQ(StoredEmail(), "old@example.com");

    Tap(dialog()->_buttonStatusDismiss.get());
    Tap(dialog()->_buttonLoginForgot.get());
    Type(dialog()->_fieldForgotEmail, "old@example.com");
    Tap(dialog()->_buttonForgotSend.get());
    Settle();
    EXPECT_EQ(dialog()->status(), Status::ShowingSuccessfulRecovery);
    EXPECT_EQ(StatusText(), "Success! An e-mail was sent with instructions to reset your password!\nold@example.com");
    Tap(dialog()->_buttonStatusDismiss.get());
    EXPECT_EQ(dialog()->status(), Status::ShowingLoginPage);
    EXPECT_EQ(accounts().RequestedEmails(), (std::vector<std::string>{"not-an-address", "old@example.com"}));

    // The stored account is still there, yet the callback is told false, as nobody signed in while
    // the dialog was open.
    Tap(dialog()->_buttonBack.get());
    EXPECT_EQ(closes(), std::vector<bool>{false}) << "leaving without a sign-in";
}

TEST_F(AccountDialogTest, ASignedInDeviceIsCheckedFirst) {
    struct Case {
        const char* name;
        bool signedInBefore;
        std::optional<std::string> desired;
        Answer accountInfo;
        Status status; // none of the pages when the dialog closed at once
        std::vector<bool> closes;
        const char* storedEmail;
    };
    // With MIRA-1 signed in, asking for MIRA-1 closes the dialog, while asking for OTHER leads to
    // the login page; the address is recorded in both. Both failures forget the account, but
    // NotAuthenticated stops at an error message, and ConnectionError goes straight to the login
    // page.
    const Case cases[] = {
        {"the desired account closes the dialog, signed in",
         true,
         "MIRA-1",
         Answer::Success("MIRA-1", "mira@example.com"),
         Status::Exiting,
         {true},
         "mira@example.com"},
        {"another account goes on to the login page",
         true,
         "OTHER",
         Answer::Success("MIRA-1", "mira@example.com"),
         Status::ShowingLoginPage,
         {},
         "mira@example.com"},
        {"a device that never signed in still gets the notice",
         false,
         std::nullopt,
         Answer::Success("MIRA-1"),
         Status::ShowingOutdatedPage,
         {},
         "<none>"},
        {"a session the server ended is told, and the stored account forgotten",
         true,
         std::nullopt,
         Answer::Failure(ServiceError::NotAuthenticated),
         Status::ShowingLoginError,
         {},
         "<none>"},
        {"a failed check forgets the stored account",
         true,
         std::nullopt,
         Answer::Failure(ServiceError::ConnectionError),
         Status::ShowingLoginPage,
         {},
         "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one device, and its state lies in two stores: the signed-in-once flag in
        // Preferences, the account id in ProtectedStore. Both are emptied before SignedInBefore
        // writes the new state.
        engine::Preferences::DeleteAll();
        engine::ProtectedStore::DeleteAll();
        if (c.signedInBefore) {
            SignedInBefore();
        }
        accounts().SetSignedIn(true);
        Answer pending = c.accountInfo;
        // Half a second keeps the answer away long enough for the checking message to be seen; at
        // 1/60 s a frame that is 30 frames, and the 35 run below cover it.
        pending.latencySeconds = 0.5f;
        accounts().ScriptAccountInfo({pending});
        Open(c.desired);
        EXPECT_EQ(dialog()->status(), Status::RetrievingAccountInfo);
        EXPECT_EQ(StatusText(), "Checking your authentication status...");
        RunFrames(35);
        // Here Exiting stands for a dialog that is gone, so there is no status left to read.
        if (c.status == Status::Exiting) {
            EXPECT_EQ(dialog(), nullptr);
        } else {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->status(), c.status);
            // A dialog still open is removed by hand before the next case opens another. This must
            // not call the callback, or the empty list of closes would not match.
            engine::GameObject::Destroy(&dialog()->gameObject());
            RunFrames(1);
        }
        EXPECT_EQ(closes(), c.closes);
        EXPECT_EQ(StoredEmail(), c.storedEmail);
        closes().clear();
    }
}

TEST_F(AccountDialogTest, AnAnswerAfterTheDialogIsGoneStillRecordsTheAccount) {
    SignedInBefore();
    accounts().ScriptSignIns({Answer::Success("MIRA-1", {}, 0.5f)});
    Open();
    EnterLogin("mira@example.com", "secret-1");
    // The answer takes 0.5 s, about 30 frames, and EnterLogin ends a few frames after the tap, so
    // the request is still open when the dialog is destroyed.
    ASSERT_EQ(dialog()->status(), Status::AttemptingLogin);
    EXPECT_EQ(StatusText(), "Performing login...");
    engine::GameObject::Destroy(&dialog()->gameObject());
    RunFrames(40);
    EXPECT_EQ(StoredEmail(), "mira@example.com");
    EXPECT_TRUE(closes().empty());
}

} // namespace
