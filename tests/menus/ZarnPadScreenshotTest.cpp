// Screenshots of the menu device over the map, for a person to look at: the main screen, the profile,
// the appearance page, the database with its info page and the settings, on the phone and the tablet
// screen, in English and in German, with where the device and a page settle on each; and the Zarnmite
// counter. Files go to build/<preset>/screenshots/zarnpad/. Each picture is probed for the controls and
// texts it must show uncovered.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/ui/Button.h"
#include "menus/MenuTemplates.h"
#include "menus/VelkZarnPad.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

// Starts a game with a filled save on a plain map, then takes the menu device through its pages in
// one long run, with a picture at each stop. The one test body runs once per pair of screen size
// and language; the size goes to the map fixture's constructor and the language is set before the
// body begins. The pages share one device, so each has to be closed, and its movement given time
// to end, before the next is opened. The test compares no picture: the probes and the checked
// positions are what can fail.
struct ShotCase {
    ScreenSize size;
    const char* language;
};

class ZarnPadScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ShotCase> {
protected:
    ZarnPadScreenshotTest() : MapWorld(GetParam().size.first, GetParam().size.second) {}

    void SetUp() override {
        MapWorld::SetUp();
        VelkCache::compressTextures = false;
        MusicPlayerTemplate::Register();
        MenuTemplates::Register();
        GameStrings::SetupLanguage(GetParam().language);
    }
    // Counts 60 frames to the second and cuts off a fraction: 2.5 s gives 150 frames.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60)); }
    // The language goes into the name so that the English and the German run of a stop keep
    // separate names. An empty result counts as a failure, but the run goes on to the next stop.
    void Shot(const std::string& name) {
        EXPECT_FALSE(SaveScreenshot("zarnpad", name + "-" + GetParam().language).empty());
    }
    // Does nothing for a null element or one without a Button, so a press that had no target shows
    // only in the checks after it.
    static void Press(engine::Component* element) {
        if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr) {
            button->Press();
        }
    }
};

TEST_P(ZarnPadScreenshotTest, EveryPage) {
    DrawMap(950, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
    MusicPlayer::Generate();
    StartOn(950, 10, 5);
    VelkSaveData& save = *VelkSaveData::current;
    save.playerName = "MIRA";
    // 25 hours, 1 minute and 1 second: more than a day, with one-digit minutes and seconds.
    save.playtimeSeconds = 90061;
    save.coins = 2450;
    save.diamonds = 35;
    save.supportCode = 48213;
    save.playerBodies = {"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-FIRE", "AVATARS/MALE-WIND"};
    save.playerBodyName = "AVATARS/FEMALE-FIRE";
    save.petBodies = {"PETS/FROPIT", "PETS/MONEXUS"};
    save.petBodyName = "PETS/MONEXUS";
    const auto& catalogue = VelkMonstersMetadata::GetMonsterList();
    // Of entries 0 to 22, the eight with i % 3 == 1 (1, 4, up to 22) are only seen and the other
    // fifteen are captured too, so the database has both kinds to draw.
    for (int i = 0; i < 23; ++i) {
        save.SeeZarnling(catalogue[static_cast<std::size_t>(i)]);
        if (i % 3 != 1) {
            save.CaptureZarnling(catalogue[static_cast<std::size_t>(i)]);
        }
    }
    // Leaves entries 23 to 29 untouched in between. The catalogue must hold at least 31 entries,
    // as the index is not checked.
    save.CaptureZarnling(catalogue[30]);
    RunSeconds(2.5f);
    Shot("map");
    ExpectShown(map().ZarnPadButton.get(), "the menu button");
    ExpectShown(map().WheelButton.get(), "the prize-box button");
    ExpectShown(map().wheelTopBoxImage.get(), "the prize box under the coins");
    map().ZarnPadButtonPressed();
    // 0.9 s falls within the opening; the 1.2 s after the picture make 2.1 s, by when the device
    // must rest at its place.
    RunSeconds(0.9f);
    Shot("opening");
    RunSeconds(1.2f);
    Shot("main");
    VelkZarnPad& pad = *map().ZarnPadContainer->GetComponent<VelkZarnPad>();
    // Where the device and a page settle: the tablet's larger, at the local place the layout names.
    if (tablet()) {
        EXPECT_NEAR(pad.zarnPad->transform().localPosition().x, -250, 0.5f);
        EXPECT_NEAR(pad.zarnPad->transform().localPosition().y, -55, 0.5f);
    } else {
        EXPECT_NEAR(pad.zarnPad->anchoredPosition().x, 450, 0.5f);
        EXPECT_NEAR(pad.zarnPad->anchoredPosition().y, 370, 0.5f);
    }
    EXPECT_FLOAT_EQ(pad.zarnPad->transform().localScale().x, tablet() ? 1.2f : 1.0f);
    // The braced list takes its element type from the addresses, so these six fields must keep one
    // common type.
    for (const auto* button : {&pad.profileButton, &pad.teamButton, &pad.databaseButton, &pad.saveButton,
                               &pad.settingsButton, &pad.exitButton}) {
        ExpectShown(button->get(), "a main button of the device");
    }
    Press(pad.profileButton.get());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(pad.profileSubMenu->transform().localScale().x, tablet() ? 1.35f : 1.0f);
    Shot("profile");
    ExpectShown(pad.changeAvatarButton.get(), "CHANGE");
    ExpectShown(pad.profilePlayerNameLabel.get(), "the player's name");
    ExpectShown(pad.profileCoinsLabel.get(), "the coins");
    Press(pad.changeAvatarButton.get());
    RunSeconds(0.5f);
    Shot("appearance");
    ExpectShown(pad.profileChangePage.get(), "the appearance page");
    // Backs out of two layers, first the appearance page and then the profile, so that the
    // database is opened from the main screen.
    pad.ExitButtonPressed();
    RunFrames(1);
    pad.ExitButtonPressed();
    RunSeconds(1);
    Press(pad.databaseButton.get());
    RunSeconds(1);
    Shot("database");
    ExpectShown(pad.databaseTotalCapturedLabel.get(), "the captured count");
    // A hard stop, because front() on an empty list is undefined.
    ASSERT_FALSE(pad.databaseSlotsCreated.empty());
    ExpectShown(pad.databaseSlotsCreated.front().get(), "the first slot");
    // Entry 0 is among the captured ones (0 % 3 is 0).
    pad.databaseSelectSlot(0, catalogue[0]);
    RunSeconds(0.3f);
    Shot("database-info");
    ExpectShown(pad.databaseInfoNameLabel.get(), "the info page's name");
    ExpectShown(pad.databaseInfoHPLabel.get(), "the info page's HP");
    ExpectHidden(pad.databaseTotalCapturedLabel.get(), "the database's captured count under the info page");
    pad.ExitButtonPressed();
    RunFrames(1);
    pad.ExitButtonPressed();
    RunSeconds(1);
    pad.SettingsButtonPressed();
    RunSeconds(0.5f);
    Shot("settings");
    ExpectShown(pad.settingsSliders[0].get(), "the sound slider");
    ExpectShown(pad.settingsSliders[1].get(), "the music slider");
    // Which toggles are active depends on the edition, so the hidden ones are passed over.
    for (const auto& toggle : pad.settingsToggles) {
        if (toggle->gameObject().activeSelf()) {
            ExpectShown(toggle.get(), toggle->gameObject().name());
        }
    }
    // The settings lie one layer deep: the first press closes them and the second the device,
    // which leaves the map clear for the counter.
    pad.ExitButtonPressed();
    RunFrames(1);
    pad.ExitButtonPressed();
    RunSeconds(1);
    map().ShowZarnmiteCounter();
    RunSeconds(1);
    Shot("zarnmite-counter");
}

INSTANTIATE_TEST_SUITE_P(Screens, ZarnPadScreenshotTest,
                         ::testing::Values(ShotCase{{1334, 750}, "ENGLISH"}, ShotCase{{1024, 768}, "ENGLISH"},
                                           ShotCase{{1334, 750}, "GERMAN"}, ShotCase{{1024, 768}, "GERMAN"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             // Gives names such as ENGLISH_1334. The width alone tells the two
                             // sizes apart; a new size with the same width would need the height
                             // too, since gtest wants each name once.
                             return std::string(info.param.language) + "_" + std::to_string(info.param.size.first);
                         });

} // namespace
