// Where the display profiles put the two tutorial arrows of the top menu (the prize-box arrow and the
// premium-store arrow), by the screen's aspect ratio. The platform's display profiles are not part of this
// build yet (see field/DisplayProfile.h); these pairs are the ones they give, and the entry is the one whose
// aspect key lies nearest to the screen's width divided by its height.
#pragma once

#include "engine/core/Vector2.h"

#include <array>
#include <optional>

class TutorialArrowProfiles {
public:
    TutorialArrowProfiles() = delete;

    struct Entry {
        float aspectKey;
        // (-1, -1) keeps the arrow where the layout puts it.
        engine::Vector2 tutorialArrowZarnbox;
        engine::Vector2 tutorialArrowPremiumShop;
    };

    static const std::array<Entry, 11>& Table();
    // The entry whose key is nearest to width / height (both above 0); the first of two equally near.
    static const Entry& NearestTo(int width, int height);
    // The entry of the current screen; none before the screen has a size.
    static std::optional<Entry> ComputeCurrentEntry();
    // A pair other than (-1, -1) moves the arrow.
    static bool Moves(engine::Vector2 pair) { return pair.x != -1 || pair.y != -1; }
};
