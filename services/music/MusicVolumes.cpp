/*
 * Reads both volumes through one replaceable function, asked afresh at each call and backed by
 * fixed defaults.
 */
#include "services/music/MusicVolumes.h"

std::function<std::optional<MusicVolumes::Levels>()> MusicVolumes::source = [] { return std::optional<Levels>(); };

MusicVolumes::Levels MusicVolumes::Current() {
    constexpr Levels kWithoutSave{0.5f, 0.5f};
    // Calling an empty std::function would throw, so it is tested first.
    if (!source) {
        return kWithoutSave;
    }
    return source().value_or(kWithoutSave);
}

float MusicVolumes::Music() {
    return Current().music;
}

float MusicVolumes::Effects() {
    return Current().effects;
}
