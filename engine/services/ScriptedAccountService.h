// The account service for tests: every request is answered from a script, after a latency in unscaled
// time, so a test can give the exact error codes the account dialog tells apart.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/services/AccountService.h"
#include "engine/services/ScriptedQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ScriptedAccountAnswer {
    enum class Outcome { Succeed, Fail, Hang };
    Outcome outcome = Outcome::Fail;
    std::string accountId;
    // For account information; sign-in and registration give the e-mail as typed.
    std::string email;
    ServiceError error = ServiceError::Of(ServiceError::ConnectionError, "scripted: no network");
    float latencySeconds = 0.0f;

    static ScriptedAccountAnswer Success(std::string accountId = {}, std::string email = {}, float latency = 0.0f) {
        return {Outcome::Succeed, std::move(accountId), std::move(email), {}, latency};
    }
    // A failure with the service's name for `code`.
    static ScriptedAccountAnswer Failure(std::int64_t code, float latency = 0.0f) {
        return {Outcome::Fail, {}, {}, ServiceError::Of(code, "scripted failure"), latency};
    }
    static ScriptedAccountAnswer Hang() { return {Outcome::Hang, {}, {}, {}, 0.0f}; }
};

class ScriptedAccountService : public AccountService {
public:
    using Answer = ScriptedAccountAnswer;

    // Requests of each kind take their answers in order, then `fallback` (by default an immediate
    // ConnectionError failure).
    void ScriptSignIns(std::vector<Answer> answers, Answer fallback = {}) {
        signIns_.Load(std::move(answers), fallback);
    }
    void ScriptRegistrations(std::vector<Answer> answers, Answer fallback = {}) {
        registrations_.Load(std::move(answers), fallback);
    }
    void ScriptRecoveries(std::vector<Answer> answers, Answer fallback = {}) {
        recoveries_.Load(std::move(answers), fallback);
    }
    void ScriptAccountInfo(std::vector<Answer> answers, Answer fallback = {}) {
        accountInfo_.Load(std::move(answers), fallback);
    }
    // Signed in from the start, as a device with a session from an earlier run.
    void SetSignedIn(bool signedIn) { *signedIn_ = signedIn; }

    // The e-mail addresses of the sign-in, registration and recovery requests, in order.
    const std::vector<std::string>& RequestedEmails() const { return requestedEmails_; }
    int SignOutCount() const { return signOuts_; }

    // Signed in after a successful sign-in or registration, until SignOut.
    bool IsSignedIn() const override { return *signedIn_; }
    std::shared_ptr<AccountRequest> SignIn(const std::string& email, const std::string& password) override;
    std::shared_ptr<AccountRequest> Register(const std::string& email, const std::string& password) override;
    std::shared_ptr<AccountRequest> SendRecoveryEmail(const std::string& email) override;
    std::shared_ptr<AccountRequest> GetAccountInfo() override;
    // Succeeds at once.
    std::shared_ptr<ServiceRequest> SignOut() override;

private:
    // Starts the answer; `typedEmail`, when given, is the e-mail a success reports.
    std::shared_ptr<AccountRequest> Respond(Answer answer, const std::string* typedEmail, bool signsIn);
    // `signedIn` is shared with the service: a delivery after the service is gone changes nothing.
    static Routine Deliver(Answer answer, std::shared_ptr<AccountRequest> request, std::shared_ptr<bool> signedIn);

    ScriptedQueue<Answer> signIns_;
    ScriptedQueue<Answer> registrations_;
    ScriptedQueue<Answer> recoveries_;
    ScriptedQueue<Answer> accountInfo_;
    std::vector<std::string> requestedEmails_;
    int signOuts_ = 0;
    std::shared_ptr<bool> signedIn_ = std::make_shared<bool>(false);
};

} // namespace engine
