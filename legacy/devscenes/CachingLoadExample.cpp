/*
 * DownloadAndCache runs across many frames as a routine and shares `download` with Update: while
 * the pointer is set, Update logs the progress once a frame, and the routine's reset ends that.
 * The address, version and hash must be filled in before the routine reaches Load.
 */
#include "legacy/devscenes/CachingLoadExample.h"

#include "engine/codec/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/DownloadCache.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr std::uintmax_t kMegabyte = 1024 * 1024;
constexpr std::uintmax_t kGigabyte = kMegabyte * 1024;

} // namespace

void CachingLoadExample::Register() {
    engine::SceneManager::RegisterScene(
        kScene, [] { engine::GameObject::Create("CachingLoadExample")->AddComponent<CachingLoadExample>(); });
}

// Both divisions are whole-number ones and round down, so 1.9 GB free reads "1GB".
std::string CachingLoadExample::SpaceFigures() {
    return std::to_string(engine::DownloadCache::FreeBytes() / kGigabyte) + "GB USING " +
           std::to_string(engine::DownloadCache::UsedBytes() / kMegabyte) + "MB";
}

void CachingLoadExample::Start() {
    engine::Time::SetTargetFrameRate(kFramesPerSecond);
}

void CachingLoadExample::Update() {
    if (download) {
        engine::Log::Info("Downloading " + engine::NumberText::FormatFloat(download->Progress()));
    }
}

engine::Routine CachingLoadExample::DownloadAndCache() {
    engine::DownloadCache::ClearCache();
    engine::Log::Info("BEFORE FREE: " + SpaceFigures());
    // Load comes only after this wait, which gives up one frame at a time and has no time limit.
    while (!engine::DownloadCache::IsReady()) {
        co_await engine::NextFrame{};
    }
    download = engine::DownloadCache::Load(BundleURL, version, BundleSHA256);
    co_await download;
    // The text is copied first, because the reset may free the object that holds it.
    const std::string error = download->Error();
    download.reset();
    if (!error.empty()) {
        engine::Log::Error("WWW download had an error:" + error);
        co_return;
    }
    engine::Log::Info("AFTER FREE: " + SpaceFigures());
}
