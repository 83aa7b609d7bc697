/*
 * Answers remote-configuration calls from three independent scripts: initialisations, sign-ins and
 * fetches. Each call passes through Respond, which notes the time, takes an answer and returns a
 * pending ServiceCall that Deliver completes after the latency. Loading a script replaces its
 * answers and fallback but keeps the recorded times.
 */
#include "engine/services/ScriptedRemoteConfig.h"

#include "engine/core/Time.h"
#include "engine/routine/Routines.h"

#include <utility>

namespace engine {

void ScriptedRemoteConfig::Load(Script& script, std::vector<Answer> answers, Answer fallback) {
    script.answers.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
    script.fallback = std::move(fallback);
}

void ScriptedRemoteConfig::ScriptFetches(std::vector<Answer> answers, Answer fallback) {
    Load(fetches_, std::move(answers), std::move(fallback));
}

void ScriptedRemoteConfig::ScriptInitializations(std::vector<Answer> answers, Answer fallback) {
    Load(initializations_, std::move(answers), std::move(fallback));
}

void ScriptedRemoteConfig::ScriptSignIns(std::vector<Answer> answers, Answer fallback) {
    Load(signIns_, std::move(answers), std::move(fallback));
}

std::shared_ptr<ServiceCall> ScriptedRemoteConfig::InitializeServices(const std::string& environmentName) {
    initializationEnvironment_ = environmentName;
    return Respond(initializations_);
}

std::shared_ptr<ServiceCall> ScriptedRemoteConfig::SignInAnonymously() {
    // Replaces the previous sign-in, so IsSignedIn turns false until this call succeeds, even
    // after an earlier success.
    signIn_ = Respond(signIns_);
    return signIn_;
}

std::shared_ptr<ServiceCall> ScriptedRemoteConfig::RequestDocument(const Json&, const Json&) {
    return Respond(fetches_);
}

std::shared_ptr<ServiceCall> ScriptedRemoteConfig::Respond(Script& script) {
    script.times.push_back(Time::unscaledTimeExact());
    // Copied, not moved, because the fallback must serve every call after the queue runs out.
    Answer answer = script.fallback;
    if (!script.answers.empty()) {
        answer = std::move(script.answers.front());
        script.answers.pop_front();
    }
    auto call = std::make_shared<ServiceCall>();
    if (answer.outcome != Outcome::Hang) {
        // The routine shares ownership of the call, so it can complete it even if the caller has
        // dropped its pointer.
        Routines::Run(Deliver(std::move(answer), call));
    }
    return call;
}

Routine ScriptedRemoteConfig::Deliver(Answer answer, std::shared_ptr<ServiceCall> call) {
    co_await UnscaledSeconds{answer.latencySeconds};
    if (answer.outcome == Outcome::Succeed) {
        call->Succeed(std::move(answer.result));
    } else {
        call->Fail("scripted failure");
    }
}

} // namespace engine
