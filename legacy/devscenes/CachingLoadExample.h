// Developer scene "CachingLoadExample": a sample of the download cache. Its routine empties the cache,
// fetches one file by address and version and reports the cache's free and used space before and after;
// nothing starts the routine, a developer does.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/net/CachedDownload.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>

// Nothing in the game adds this component.
class CachingLoadExample : public engine::Behaviour<CachingLoadExample> {
public:
    static constexpr const char* kScene = "CachingLoadExample";

    std::string BundleURL;
    int version = 0;
    // The SHA-256 (hexadecimal) the file must have to be kept.
    std::string BundleSHA256;
    std::shared_ptr<engine::CachedDownload> download;

    static void Register();
    // The cache's figures as the sample logs them: free space in whole GB, then used space in whole MB.
    static std::string SpaceFigures();

    void Start() override;
    // Logs the running download's progress.
    void Update() override;
    // Ends with an error line when the load fails, and with the figures after it otherwise; either way
    // the download is dropped, so the progress lines stop.
    engine::Routine DownloadAndCache();
};
