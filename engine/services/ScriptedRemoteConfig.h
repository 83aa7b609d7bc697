// Remote configuration for tests: every call is answered from a script, on the engine's clock.
#pragma once

#include "engine/services/RemoteConfig.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One scripted answer: given `latencySeconds` of unscaled time after the call was made (Hang: never);
// `result` is the document a succeeding fetch brings.
struct ScriptedAnswer {
    enum class Outcome { Succeed, Fail, Hang };
    Outcome outcome = Outcome::Fail;
    std::string result;
    float latencySeconds = 0.0f;
};

class ScriptedRemoteConfig : public RemoteConfig {
public:
    using Answer = ScriptedAnswer;
    using Outcome = ScriptedAnswer::Outcome;

    // Calls of each kind take their scripted answers in order; once those run out, every call of the
    // kind gets `fallback` (by default an immediate failure: no network).
    void ScriptFetches(std::vector<Answer> answers, Answer fallback = {});
    void ScriptInitializations(std::vector<Answer> answers, Answer fallback = {});
    void ScriptSignIns(std::vector<Answer> answers, Answer fallback = {});

    // Unscaled time of each call, in order.
    const std::vector<double>& FetchTimes() const { return fetches_.times; }
    const std::vector<double>& InitializationTimes() const { return initializations_.times; }
    const std::vector<double>& SignInTimes() const { return signIns_.times; }
    // The environment name the services were last initialised with.
    const std::string& initializationEnvironment() const { return initializationEnvironment_; }

    std::shared_ptr<ServiceCall> InitializeServices(const std::string& environmentName) override;
    // Signed in once a sign-in call has succeeded.
    bool IsSignedIn() const override { return signIn_ && signIn_->Succeeded(); }
    std::shared_ptr<ServiceCall> SignInAnonymously() override;

protected:
    std::shared_ptr<ServiceCall> RequestDocument(const Json& userAttributes, const Json& appAttributes) override;

private:
    struct Script {
        std::deque<Answer> answers;
        Answer fallback;
        std::vector<double> times;
    };
    static void Load(Script& script, std::vector<Answer> answers, Answer fallback);
    // Records the call and starts its scripted answer.
    static std::shared_ptr<ServiceCall> Respond(Script& script);
    static Routine Deliver(Answer answer, std::shared_ptr<ServiceCall> call);

    Script fetches_;
    Script initializations_;
    Script signIns_;
    std::string initializationEnvironment_;
    std::shared_ptr<ServiceCall> signIn_;
};

} // namespace engine
