// velkmusic OUTPUT_DIR WORK_DIR SOUND_FONT MANIFEST...: composes and renders the music tracks of the
// manifests' "music" sections into OUTPUT_DIR (see MusicBuild). VELK_MUSIC_JOBS sets how many tracks
// render at once (at most 8 by default).
#include "tools/music/MusicBuild.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: velkmusic OUTPUT_DIR WORK_DIR SOUND_FONT MANIFEST...\n";
        return 2;
    }
    music::MusicBuildOptions options;
    options.output = argv[1];
    options.work = argv[2];
    options.soundFont = argv[3];
    for (int i = 4; i < argc; ++i) {
        options.manifests.emplace_back(argv[i]);
    }
    const char* jobs = std::getenv("VELK_MUSIC_JOBS");
    options.jobs = jobs ? std::clamp(std::atoi(jobs), 1, 64)
                        : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    try {
        music::MusicBuild::Run(options);
    } catch (const std::exception& error) {
        std::cerr << "velkmusic: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
