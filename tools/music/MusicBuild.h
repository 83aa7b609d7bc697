// The build step that makes the game's music: reads the "music" sections of the manifests, composes
// every track (writing its MIDI file to the work folder), renders what the render cache does not hold
// yet, several tracks at once, and installs the Ogg Vorbis clips into the content folder. Without the
// synthesiser or its sound font it warns once and writes the plain fallback tones instead.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace music {

struct MusicBuildOptions {
    std::filesystem::path output;    // the generated content folder
    std::filesystem::path work;      // MIDI files and the render cache
    std::filesystem::path soundFont; // General MIDI sound font
    std::vector<std::filesystem::path> manifests;
    int jobs = 1; // tracks rendered at once
};

struct MusicTrack {
    std::string name;         // the loop's name
    std::string folder;       // resource folder of the clips
    bool intro = false;       // "<name>-INTRO" is asked for too
    double seconds = 0;       // a fanfare's stated length; 0 for the family's own
    double toneSeconds = 4.0; // fallback tone lengths and rate
    double toneIntroSeconds = 2.0;
    int toneRate = 11025;
};

struct MusicBuildResult {
    int tracks = 0;         // loops (an opening goes with its loop)
    int rendered = 0;       // of them rendered in this run
    int cached = 0;         // of them taken from the render cache
    bool rendering = false; // false: the fallback tones were written
};

class MusicBuild {
public:
    // The tracks of the manifests' "music" sections: "folder", "tracks", the fallback tones' optional
    // "seconds", "introSeconds" and "rate", and "fanfares" (name to stated length in seconds). Throws
    // std::runtime_error naming the manifest for a bad name or an opening without its loop.
    static std::vector<MusicTrack> Read(const std::vector<std::filesystem::path>& manifests);
    // Everything; prints one summary line. Throws std::runtime_error on a failure.
    static MusicBuildResult Run(const MusicBuildOptions& options);
    // Whether this build can render (it was built with FluidSynth and Vorbis).
    static bool CanRender();
};

} // namespace music
