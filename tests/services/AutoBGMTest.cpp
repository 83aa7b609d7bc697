// The map music table and the story-switch overrides on top of it.
#include "services/music/AutoBGM.h"

#include "services/util/ServiceHooks.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// The music table is static and shared, so each test reloads it. The story switches are replaced
// by a set the test fills, read through the hook whenever a switch is asked for.
class AutoBGMTest : public testing::Test {
protected:
    void SetUp() override {
        AutoBGM::Load();
        ServiceHooks::storySwitch = [this](int id) { return switches_.contains(id); };
    }
    void TearDown() override {
        // The hook installed in SetUp captures this fixture, so it is replaced before the fixture
        // goes; afterwards every switch reads as off.
        ServiceHooks::storySwitch = [](int) { return false; };
    }

    std::set<int> switches_;
};

TEST_F(AutoBGMTest, TheTableCoversEveryMapButOne) {
    // Ids run from 1 to 414 with 253 left out, which makes 413 entries.
    EXPECT_EQ(AutoBGM::data.size(), 413u);
    EXPECT_EQ(AutoBGM::data.begin()->first, 1);
    EXPECT_EQ(AutoBGM::data.rbegin()->first, 414);
    EXPECT_FALSE(AutoBGM::data.contains(253));
    std::set<std::string> tracks;
    for (const auto& [id, track] : AutoBGM::data) {
        tracks.insert(track);
    }
    // Maps without music hold an empty string, which is no track and is not counted. "NONE" is an
    // ordinary entry among the 44.
    tracks.erase("");
    EXPECT_EQ(tracks.size(), 44u);
    EXPECT_TRUE(tracks.contains("NONE"));

    // Loading again must put a changed entry back without adding any, so Load can be called
    // repeatedly.
    AutoBGM::data[3] = "CHANGED";
    AutoBGM::Load();
    EXPECT_EQ(AutoBGM::data.size(), 413u);
    EXPECT_EQ(AutoBGM::data[3], "X-ROUTE-1");
}

// Each row gives a map, the switches that are on and the track expected. Rows for the same map
// show which switch wins: on map 60, switch 67 brings "M-CHAMPION" and 69 on top of it brings the
// city track back; on map 100, 118 wins over 111.
TEST_F(AutoBGMTest, MapsPlayTheirTracksUnderTheStorySwitches) {
    struct Case {
        int map;
        std::vector<int> switches;
        const char* track;
    };
    // The first rows cover ids without an entry (0, a negative one, the gap at 253 and 415 past
    // the end), which give an empty string instead of failing. Map 234 has an entry and is silent
    // all the same.
    const Case cases[] = {
        {0, {}, ""},
        {-5, {}, ""},
        {253, {}, ""},
        {415, {}, ""},
        {234, {}, ""},
        {1, {}, ""},
        {1, {1}, "X-INTERIOR-HOUSE-1"},
        {2, {}, "X-INTERIOR-HOUSE-1"},
        {11, {}, "X-INTERIOR-GYM"},
        {235, {}, "X-INTERIOR-HEALING"},
        {236, {}, "X-INTERIOR-SHOP"},
        {251, {}, "X-INTERIOR-HEALING"},
        {252, {}, "X-INTERIOR-SHOP"},
        {254, {}, "X-INTERIOR-HOUSE-1"},
        {60, {}, "X-CITY-4"},
        {60, {67}, "M-CHAMPION"},
        {60, {67, 69}, "X-CITY-4"},
        {86, {}, "M-CHAMPION"},
        {86, {97}, "X-ROUTE-5"},
        {100, {}, "X-SCENE-ZARNBOX"},
        {100, {111}, "M-CHAMPION"},
        {100, {118}, "X-ROUTE-6"},
        {100, {111, 118}, "X-ROUTE-6"},
        {102, {}, "X-ROUTE-6"},
        {102, {118}, "X-ROUTE-6"},
        {105, {}, "X-THEME-ZARNLORD-INTRO"},
        {105, {118}, "X-ROUTE-6"},
        {106, {118}, "X-ROUTE-6"},
        {165, {}, ""},
        {165, {155}, "X-DUNGEON-CAVE"},
        {174, {}, "X-THEME-ZARNGUARD"},
        {174, {190}, "X-THEME-ZARNGUARD"},
        {175, {}, "X-ROUTE-9"},
        {179, {}, "X-SCENE-SUSPENSE"},
        {179, {190}, "X-ROUTE-9"},
        {181, {}, "X-THEME-ZARNGUARD"},
        {184, {190}, "X-ROUTE-9"},
        {185, {}, "X-ROUTE-9"},
        {203, {}, "X-THEME-ZARNGUARD"},
        {293, {}, "M-CHAMPION"},
        {293, {216}, "X-CITY-7"},
        {329, {}, "E-THEME-DENEVE-2-INTRO"},
        {364, {}, "X-THEME-ULZAR-STORM-INTRO"},
        {396, {}, "X-THEME-MALK"},
        {396, {282}, "X-THEME-OMNICRON"},
        {396, {282, 283}, "X-THEME-MALK"},
        {398, {}, ""},
        {398, {284}, "NONE"},
        {399, {}, "NONE"},
        {411, {}, "STORM"},
        {414, {}, "E-THEME-CORRUPTION-STORM"},
    };
    for (const Case& c : cases) {
        // The whole set is replaced for each row, so no switch carries over from the row before.
        switches_ = std::set<int>(c.switches.begin(), c.switches.end());
        EXPECT_EQ(AutoBGM::Get(c.map), c.track) << "map " << c.map << " with " << c.switches.size() << " switches";
    }
}

} // namespace
