// Makes the remote configuration hold a given document, as a completed fresh fetch would, for tests that
// read remote values; the caller installs nothing else and uninstalls with RemoteConfig::Install(nullptr).
#pragma once

#include "engine/codec/Json.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ScriptedRemoteConfig.h"

#include <functional>
#include <memory>
#include <string>

// `runFrame` steps the engine one frame; false when the fetch did not complete within ten frames.
inline bool UseRemoteDocument(const std::string& document, const std::function<void()>& runFrame) {
    auto scripted = std::make_unique<engine::ScriptedRemoteConfig>();
    engine::ScriptedRemoteConfig& remote = *scripted;
    remote.ScriptFetches({{engine::ScriptedAnswer::Outcome::Succeed, document, 0.0f}});
    engine::RemoteConfig::Install(std::move(scripted));
    bool completed = false;
    remote.SetFetchCompletedHandler([&completed](engine::RemoteConfig::Origin) { completed = true; });
    remote.Fetch(engine::Json::MakeObject(), engine::Json::MakeObject());
    for (int frame = 0; frame < 10 && !completed; ++frame) {
        runFrame();
    }
    return completed;
}
