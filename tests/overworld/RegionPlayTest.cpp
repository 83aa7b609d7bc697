// The first region's story beats on the real map scene with the built maps: the golden trap the capture
// lesson needs, the end of the meadow's lesson, and a totem waking at its first use.
#include "overworld/field/VelkGrass.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr engine::Vector2 kTapPoint{200, 600};
// Long enough for every message of a script to type and be tapped away.
constexpr int kScriptFrames = 60 * 60;

class RegionPlayTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        MusicPlayerTemplate::Register();
    }

    void Start(int map, int x, int y) {
        StartOn(map, x, y);
        MusicPlayer::Generate();
        RunFrames(70);
    }

    static bool Switch(int id) { return VelkSaveData::current->GetGlobalSwitch(id); }

    // Runs the map, tapping every message away, until `done` holds; the texts shown, in order.
    std::vector<std::string> AnswerMessagesUntil(const std::function<bool()>& done) {
        std::vector<std::string> shown;
        for (int i = 0; i < kScriptFrames && !done(); ++i) {
            if (VelkMap::instance && map().IsMessageBoxShown()) {
                if (shown.empty() || shown.back() != map().textNeededForDisplay) {
                    shown.push_back(map().textNeededForDisplay);
                }
                input().Tap(frame() + 1, kTapPoint);
            }
            RunFrames(1);
        }
        return shown;
    }

    int ShakingGrasses() {
        int shaking = 0;
        for (const auto& grass : map().grasses) {
            shaking += grass->containsWildZarnling ? 1 : 0;
        }
        return shaking;
    }
};

TEST_F(RegionPlayTest, TheMotherGivesTheGoldenTrapOnTheWayToTheMeadow) {
    Start(1, 10, 1);
    ASSERT_EQ(VelkSaveData::current->GetGoldenTraps(), 0);
    map().PerformCollisionAtPosition(10, 0); // the door mat
    const auto shown = AnswerMessagesUntil([] { return VelkSaveData::current->mapID == 3; });
    EXPECT_EQ(VelkSaveData::current->mapID, 3) << "the door never led out";
    EXPECT_EQ(VelkSaveData::current->GetGoldenTraps(), 1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("meadow"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[2], "You received a golden trap!");

    // Once given, the door just leads out.
    Start(1, 10, 1);
    VelkSaveData::current->SetGlobalSwitch(741, true);
    map().PerformCollisionAtPosition(10, 0);
    EXPECT_TRUE(AnswerMessagesUntil([] { return VelkSaveData::current->mapID == 3; }).empty());
    EXPECT_EQ(VelkSaveData::current->mapID, 3);
    EXPECT_EQ(VelkSaveData::current->GetGoldenTraps(), 0);
}

TEST_F(RegionPlayTest, TheMeadowLessonEndsAfterTheForcedBattleAndTheGrassComesAlive) {
    Start(4, 10, 1);
    // Before the lesson only the tutorial tile hides a monster, and the grass never re-rolls.
    const int before = ShakingGrasses();
    map().RandomizeShakingGrassEncounters();
    EXPECT_EQ(ShakingGrasses(), before);

    // The forced battle sets switch 10 and re-reads the pages; back on the map the lesson ends.
    VelkSaveData::current->SetGlobalSwitch(10, true);
    map().CheckForEventPageRequirements();
    const auto shown = AnswerMessagesUntil([] { return Switch(9); });
    ASSERT_TRUE(Switch(9)) << "the lesson never ended";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Well done"), std::string::npos) << shown[0];

    for (const auto& grass : map().grasses) {
        grass->containsWildZarnling = false;
    }
    map().RandomizeShakingGrassEncounters();
    EXPECT_GT(ShakingGrasses(), 0);
    RunFrames(120);
    EXPECT_FALSE(map().IsMessageBoxShown()) << "the lesson's end runs once";
}

TEST_F(RegionPlayTest, ATotemWakesAtItsFirstUseThenOpensTheTotemScreen) {
    Start(5, 12, 8); // the arrival tile, the totem just north
    ASSERT_FALSE(Switch(401));
    VelkEvent* totem = map().eventForID(5);
    ASSERT_NE(totem, nullptr);
    map().currentExecutingEvent = engine::Ref<VelkEvent>(totem);
    totem->ExecuteCommands();
    const auto shown = AnswerMessagesUntil([this] { return map().warpTotemUI != nullptr; });
    EXPECT_TRUE(Switch(401));
    ASSERT_TRUE(map().warpTotemUI) << "the totem screen never opened";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("warp here"), std::string::npos) << shown[0];
}

TEST_F(RegionPlayTest, TheTowerLeadsThroughTheDreamToTheCreditsOnceTheRegionIsDone) {
    // The credits are the front-end's scene: a stand-in of that name shows the story handed over to them.
    constexpr const char* kCredits = "VelkCredits";
    engine::SceneManager::RegisterScene(kCredits, [] {});
    Start(226, 10, 29); // below the tower keeper
    VelkEvent* keeper = map().eventForID(2);
    ASSERT_NE(keeper, nullptr);
    const auto talk = [&] {
        map().currentExecutingEvent = engine::Ref<VelkEvent>(keeper);
        keeper->ExecuteCommands();
    };
    // Before the forest tamer and the cave's shadow are beaten the keeper sends the player back.
    talk();
    EXPECT_EQ(AnswerMessagesUntil([this] { return !map().currentExecutingEvent; }).size(), 1u);
    EXPECT_EQ(VelkSaveData::current->mapID, 226);

    VelkSaveData::current->SetGlobalSwitch(721, true);
    VelkSaveData::current->SetGlobalSwitch(289, true);
    talk();
    std::vector<int> maps;
    AnswerMessagesUntil([&] {
        if (engine::SceneManager::ActiveSceneName() == kCredits) {
            return true;
        }
        if (maps.empty() || maps.back() != VelkSaveData::current->mapID) {
            maps.push_back(VelkSaveData::current->mapID);
        }
        return false;
    });
    EXPECT_EQ(maps, (std::vector<int>{226, 227, 229, 230, 231, 232, 233, 228}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), kCredits);
}

} // namespace
