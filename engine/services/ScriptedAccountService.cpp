/*
 * Answers account requests from scripted queues, one per kind of request. Each call takes the next
 * answer and returns a request object at once; Respond starts a routine that completes it after
 * the answer's latency. The signed-in flag is shared with those routines, which set it on a
 * successful sign-in or registration.
 */
#include "engine/services/ScriptedAccountService.h"

#include "engine/routine/Routines.h"

#include <utility>

namespace engine {

// The password is ignored: the script alone decides the outcome. The e-mail is recorded even when
// the answer is a failure or a hang.
std::shared_ptr<AccountRequest> ScriptedAccountService::SignIn(const std::string& email, const std::string&) {
    requestedEmails_.push_back(email);
    return Respond(signIns_.Next(), &email, true);
}

std::shared_ptr<AccountRequest> ScriptedAccountService::Register(const std::string& email, const std::string&) {
    requestedEmails_.push_back(email);
    return Respond(registrations_.Next(), &email, true);
}

std::shared_ptr<AccountRequest> ScriptedAccountService::SendRecoveryEmail(const std::string& email) {
    requestedEmails_.push_back(email);
    // With no typed e-mail, a success reports the one in the scripted answer.
    return Respond(recoveries_.Next(), nullptr, false);
}

std::shared_ptr<AccountRequest> ScriptedAccountService::GetAccountInfo() {
    return Respond(accountInfo_.Next(), nullptr, false);
}

std::shared_ptr<ServiceRequest> ScriptedAccountService::SignOut() {
    ++signOuts_;
    *signedIn_ = false;
    // Completed before it is returned, so the caller gets a request that is already done.
    auto request = std::make_shared<ServiceRequest>();
    request->Succeed();
    return request;
}

std::shared_ptr<AccountRequest> ScriptedAccountService::Respond(Answer answer, const std::string* typedEmail,
                                                                bool signsIn) {
    if (typedEmail) {
        answer.email = *typedEmail;
    }
    auto request = std::make_shared<AccountRequest>();
    // For a hang no routine starts, and the request stays unfinished for good.
    if (answer.outcome != Answer::Outcome::Hang) {
        Routines::Run(Deliver(std::move(answer), request, signsIn ? signedIn_ : nullptr));
    }
    return request;
}

Routine ScriptedAccountService::Deliver(Answer answer, std::shared_ptr<AccountRequest> request,
                                        std::shared_ptr<bool> signedIn) {
    co_await UnscaledSeconds{answer.latencySeconds};
    if (answer.outcome == Answer::Outcome::Succeed) {
        // The flag changes before the request completes, so whoever reacts to the success already
        // finds IsSignedIn true.
        if (signedIn) {
            *signedIn = true;
        }
        request->Succeed(std::move(answer.accountId), std::move(answer.email));
    } else {
        request->Fail(std::move(answer.error));
    }
}

} // namespace engine
