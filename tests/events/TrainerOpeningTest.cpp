/*
 * Checks the trainer opening headless at three levels: the look Decide picks from a party name,
 * the state Load leaves at once, and the positions, colours and tweens after a counted number of
 * frames. Fixture tests go through Open, which builds an opening from its template and loads it
 * before a frame runs. Frame counts assume 60 a second, so 150 frames stand for 2.5 s. The save,
 * the picture cache and the battle flag are static and shared, so the order of openings within a
 * test matters.
 */
#include "battle/VelkBattle.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "services/cache/VelkCache.h"
#include "tests/events/EventsFixture.h"

namespace {

TEST(TrainerOpeningDecision, NamesGiveTheirLookPlaceAndWardenSwitch) {
    struct Case {
        const char* name;
        bool red;
        const char* picture;
        float endX;
        bool caption;
        std::optional<int> wardenSwitch;
    };
    // The number after the dash picks the switch: 3 gives 503 for DARINE, 5 gives 565 for ZIEGLER
    // and 10 gives 550 for KROWR. With no number, 0 or 11, the red look and the SHADOW- picture
    // stay but no switch is chosen. SHADOW-KROWR is not red, so merely containing KROWR does not
    // count.
    const Case cases[] = {
        {"DARINE-3", true, "SHADOW-DARINE", 767, true, 503},
        {"ZIEGLER-5", true, "SHADOW-ZIEGLER", 767, true, 565},
        {"KROWR-10", true, "SHADOW-KROWR", 767, true, 550},
        {"OMNICROM", true, "OMNICROM", 1417, false, std::nullopt},
        {"EXPANSION-OMNICRON", true, "EXPANSION-OMNICRON", 917, false, std::nullopt},
        {"VENTRA-NADINE", true, "VENTRA-NADINE", 1417, false, std::nullopt},
        {"IVAN", false, "IVAN", 767, true, std::nullopt},
        {"NOBODY-AT-ALL", false, "NOBODY-AT-ALL", 767, true, std::nullopt},
        {"SHADOW-KROWR", false, "SHADOW-KROWR", 767, true, std::nullopt},
        {"DARINE", true, "SHADOW-DARINE", 767, true, std::nullopt},
        {"DARINE-11", true, "SHADOW-DARINE", 767, true, std::nullopt},
        {"ZIEGLER-0", true, "SHADOW-ZIEGLER", 767, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const VelkTrainerOpening::Outcome outcome = VelkTrainerOpening::Decide(c.name);
        EXPECT_EQ(outcome.red, c.red) << c.name;
        EXPECT_EQ(outcome.picture, c.picture) << c.name;
        EXPECT_FLOAT_EQ(outcome.endX, c.endX) << c.name;
        EXPECT_EQ(outcome.showCaption, c.caption) << c.name;
        EXPECT_EQ(outcome.wardenSwitch, c.wardenSwitch) << c.name;
    }
}

class TrainerOpeningTest : public EventsFixture {
protected:
    // Load runs before the first frame, so callers can check at once what it sets. The reference
    // is usable only while the opening's object exists.
    VelkTrainerOpening& Open(const std::string& name, int partySize) {
        engine::GameObject* object = engine::Templates::Instantiate(VelkTrainerOpening::kTemplate);
        auto* opening = object->GetComponent<VelkTrainerOpening>();
        opening->Load(name, partySize);
        return *opening;
    }
    static engine::Color SlotColor(const VelkTrainerOpening& opening, int i) {
        return opening.partySlots[i]->gameObject().GetComponent<engine::Image>()->color();
    }
};

TEST_F(TrainerOpeningTest, AShadowFightSetsItsSwitchAndAMalformedOneSetsNone) {
    // 1 is a marker value: DARINE without a number must leave it alone, and only then may DARINE-3
    // replace it with 503.
    VelkSaveData::current->temporaryWardenSwitch = 1;
    Open("DARINE", 3);
    EXPECT_EQ(VelkSaveData::current->temporaryWardenSwitch, 1);
    Open("DARINE-3", 3);
    EXPECT_EQ(VelkSaveData::current->temporaryWardenSwitch, 503);
    EXPECT_TRUE(VelkBattle::canShowEnemyPartySize);
    Open("OMNICROM", 1);
    EXPECT_FALSE(VelkBattle::canShowEnemyPartySize);
}

TEST_F(TrainerOpeningTest, TheTimelineBringsThePictureSlotsAndCaptionThenWhitesOut) {
    VelkTrainerOpening& opening = Open("IVAN", 2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(opening.trainer->localPosition().x, -1334);
    // The start is read rather than assumed, because the window's travel is checked as a distance
    // of 2000 from it.
    const float windowStart = opening.blackWindow->localPosition().x;
    RunFrames(150); // 2.5 s
    EXPECT_FLOAT_EQ(opening.trainer->localPosition().x, 767);
    EXPECT_FLOAT_EQ(opening.trainer->localPosition().y, -410);
    EXPECT_FLOAT_EQ(opening.blackWindow->localPosition().x, windowStart + 2000);
    EXPECT_EQ(SlotColor(opening, 0), engine::Color::White());
    // With a party of 2, slots 0 and 1 are filled, so index 2 is the first black one.
    EXPECT_EQ(SlotColor(opening, 2), engine::Color::Black());
    EXPECT_EQ(opening.trainerEchoes->childCount(), 1);
    RunFrames(60); // 3.5 s: every slot has popped in
    for (const auto& slot : opening.partySlots) {
        EXPECT_FLOAT_EQ(slot->localScale().x, 1.0f);
    }
    RunFrames(210); // 7 s
    // The call itself resets the layer to transparent white before a frame runs; 7 frames, about
    // 0.12 s, then bring it to full alpha.
    opening.WhiteOut();
    EXPECT_EQ(opening.solidLayer->color(), (engine::Color{1, 1, 1, 0}));
    RunFrames(7);
    EXPECT_FLOAT_EQ(opening.solidLayer->color().a, 1.0f);
    // A tween of this id must still be running here, or its absence after Destroy would prove
    // nothing.
    EXPECT_TRUE(engine::Tweens::IsPlaying(VelkTrainerOpening::kTweenId));
    engine::GameObject::Destroy(&opening.gameObject());
    RunFrames(1);
    EXPECT_FALSE(engine::Tweens::IsPlaying(VelkTrainerOpening::kTweenId));
}

// The background and strips show the look's own set of pictures, and the other set is never loaded.
TEST_F(TrainerOpeningTest, EachLookLoadsOnlyItsOwnPictures) {
    const struct {
        const char* party;
        const char* look;
        const char* other;
    } cases[] = {{"IVAN", "TrainerOpening/", "TrainerOpening/RED-"}, {"OMNICROM", "TrainerOpening/RED-", "TrainerOpening/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        // Without this, the second case would find TrainerOpening/BG still cached from IVAN and
        // fail, though OMNICROM did not load it.
        VelkCache::ClearPictures();
        VelkTrainerOpening& opening = Open(c.party, 3);
        const std::pair<const engine::Ref<engine::Transform>*, const char*> shown[] = {
            {&opening.bg, "BG"}, {&opening.rayA, "RAY"}, {&opening.rayB, "RAY"}, {&opening.linesA, "LINES"},
            {&opening.linesB, "LINES"}};
        for (const auto& [element, picture] : shown) {
            const auto& sprite = (*element)->gameObject().GetComponent<engine::Image>()->sprite();
            ASSERT_NE(sprite, nullptr) << picture;
            EXPECT_EQ(sprite, VelkCache::pictures.at(std::string(c.look) + picture)) << picture;
            EXPECT_FALSE(VelkCache::pictures.contains(std::string(c.other) + picture)) << picture;
        }
        const bool red = std::string(c.look).ends_with("RED-");
        EXPECT_EQ(opening.redBG != nullptr, red);
        if (red) {
            EXPECT_EQ(opening.redRay, VelkCache::pictures.at("TrainerOpening/RED-RAY"));
            EXPECT_EQ(opening.redLine, VelkCache::pictures.at("TrainerOpening/RED-LINES"));
        }
    }
}

TEST_F(TrainerOpeningTest, PartySizeZeroBlackensEverySlotAndAFullPartyNone) {
    VelkTrainerOpening& empty = Open("IVAN", 0);
    // Both openings are alive at once, so the checks below also need each to keep its own slots.
    VelkTrainerOpening& full = Open("IVAN", 40);
    for (std::size_t i = 0; i < empty.partySlots.size(); ++i) {
        EXPECT_EQ(SlotColor(empty, static_cast<int>(i)), engine::Color::Black());
        EXPECT_EQ(SlotColor(full, static_cast<int>(i)), engine::Color::White());
        // No frame has run since Load, so the slots still wait at scale 0 for their pop-in.
        EXPECT_FLOAT_EQ(empty.partySlots[i]->localScale().x, 0.0f);
    }
}

TEST_F(TrainerOpeningTest, TheBossLookHidesTheCaptionAndTheStripsWrap) {
    VelkTrainerOpening& opening = Open("EXPANSION-OMNICRON", 1);
    EXPECT_FALSE(opening.blackWindow->gameObject().activeSelf());
    EXPECT_FALSE(opening.partyBar->gameObject().activeSelf());
    RunFrames(150);
    EXPECT_FLOAT_EQ(opening.trainer->localPosition().x, 917);
    // Only the upper limit is checked: a strip found beyond 1334 would not have wrapped back.
    EXPECT_LE(opening.linesA->localPosition().x, 1334);
    EXPECT_LE(opening.rayA->localPosition().x, 1334);
    EXPECT_LE(opening.rayB->localPosition().x, 1334);
}

TEST_F(TrainerOpeningTest, EveryPartyThatReachesTheOpeningHasATrainerPicture) {
    const VelkEnemyParties::Table table = VelkEnemyParties::Build();
    // Parties exempt from the picture check. Another party without a trainer picture fails the
    // test until it gets a file or is listed here.
    const std::set<std::string> wild = {"MONKAPOW-RON", "GHOST-ZARNLING", "EXPANSION-MONKAPOW", "FISHING",
                                        "ULZAR-CAVE"};
    for (const auto& [name, party] : table) {
        if (wild.contains(name)) {
            continue;
        }
        // Decide maps the name first, so DARINE-3 needs SHADOW-DARINE.png and not a file of its
        // own.
        const std::string picture = VelkTrainerOpening::Decide(name).picture;
        EXPECT_TRUE(engine::Resources::Exists("Velk/PROJECT/resources/trainers/" + picture, {".png"}))
            << name << " -> " << picture;
    }
}

} // namespace
