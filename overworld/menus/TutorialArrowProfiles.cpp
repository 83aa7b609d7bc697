/*
 * Holds a fixed table of arrow positions by aspect ratio and picks the row nearest to the screen's
 * shape. The current-screen query checks the size, then hands it to the same search that callers
 * can use directly.
 */
#include "overworld/menus/TutorialArrowProfiles.h"

#include "engine/render/Screen.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Marks "leave the arrow alone"; `Moves` tests for it, so this pair cannot serve as a real
// position.
constexpr engine::Vector2 kKeep{-1, -1};

constexpr std::array<TutorialArrowProfiles::Entry, 11> kEntries = {{
    {1.33f, {530, 170}, {320, 170}},
    {1.42f, {530, 170}, {320, 170}},
    {1.5f, {530, 170}, {320, 170}},
    {1.6f, {530, 170}, {320, 170}},
    {1.65f, {530, 170}, {320, 170}},
    {1.77f, {525, 170}, kKeep},
    {2.0f, {610, 170}, {400, 170}},
    {2.05f, {630, 170}, {420, 170}},
    {2.11f, {650, 170}, {450, 170}},
    {2.16f, {670, 170}, {460, 170}},
    {2.22f, {700, 170}, {480, 170}},
}};

} // namespace

const std::array<TutorialArrowProfiles::Entry, 11>& TutorialArrowProfiles::Table() {
    return kEntries;
}

const TutorialArrowProfiles::Entry& TutorialArrowProfiles::NearestTo(int width, int height) {
    // Keys are written in hundredths: |key - width / height| compares as |hundredths * height - 100 * width|
    // in whole numbers, so that a screen halfway between two keys gets the first, as the table reads.
    const auto distance = [width, height](const Entry& entry) {
        // Rounding removes the float error of keys such as 1.33. For 1334 by 750, key 1.77 gives
        // |132750 - 133400| = 650 and key 1.65 gives 9650, so 1.77 wins.
        const std::int64_t hundredths = std::lround(entry.aspectKey * 100.0f);
        return std::llabs(hundredths * height - std::int64_t{100} * width);
    };
    const Entry* nearest = &kEntries.front();
    for (const Entry& entry : kEntries) {
        if (distance(entry) < distance(*nearest)) {
            nearest = &entry;
        }
    }
    return *nearest;
}

std::optional<TutorialArrowProfiles::Entry> TutorialArrowProfiles::ComputeCurrentEntry() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return NearestTo(width, height);
}
