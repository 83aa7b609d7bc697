// The screens the older field's scripts open over it, driven with scripted taps in the headless field on
// the fixture map "T03-SCRIPT": the starter pick ("PICKSTARTER"), the plain interior ("INTERIOR,0") and the
// healing centre ("INTERIOR-HEALING,1") with its music, healing and storage box.
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "legacy/battle/RarenessTags.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/interiors/InteriorController.h"
#include "legacy/interiors/InteriorHealingController.h"
#include "legacy/starter/StarterScreenController.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyFieldFixture.h"
#include "tests/services/CacheFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs map events from the fixture map and checks what the opened screen shows and what it leaves
// in the save, the party and the script's switches. A test starts the field, triggers an event,
// reaches the screen's controller through the field's starterPickMenu or interiorScreen, and then
// alternates pointer taps with checks. PICKED and LEFTINTERIOR tell whether a script has gone on:
// off while its screen is open, on once the field has closed it. A controller reference taken from
// the field is good only while that screen exists, so checks made after closing go through the
// field, the save or the switches.
class LegacyStarterInteriorsTest : public LegacyFieldFixture {
protected:
    // The new save gives each test an empty party and an empty storage, which the counts of units
    // below rely on.
    void SetUp() override {
        LegacyFieldFixture::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        Interiors::Load();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
    }
    // The save is static, so it is dropped here, before the base fixture goes down, and does not
    // carry over into the next test.
    void TearDown() override {
        VelkSaveData::current = nullptr;
        LegacyFieldFixture::TearDown();
    }

    // Press and release are queued for two successive frames, and both frames are run before
    // returning. A caller can therefore check the result of the tap at once.
    void Tap(engine::Vector2 at) {
        input().PointerDown(frame() + 1, at);
        input().PointerUp(frame() + 2, at);
        RunFrames(2);
    }
    // A tap on the interface point (x, y), away from every button unless it is placed on one.
    void Tap(float x, float y) { Tap(Screen(x, y)); }
    // A tap near the top of the interface, clear of the buttons, which an interior takes as "next
    // line".
    void Touch() { Tap(0, 300); }

    // The event must exist on the map, since the lookup is dereferenced unchecked. The one frame
    // run after the trigger is enough for the script's first command to have its screen open on
    // return.
    FieldScreenController& Open(const std::string& event) {
        FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
        field.TriggerEvent(*field.GetMapEventByName(event));
        RunFrames(1);
        return field;
    }

    // Usable only between the opening of the pick and its end, because starterPickMenu is empty at
    // other times.
    StarterScreenController& Starter(FieldScreenController& field) {
        return *field.starterPickMenu->GetComponent<StarterScreenController>();
    }
    // The starter button of `index` (0 to 6): the first box lays them out from x = -480 in steps of 160.
    void TapStarter(int index) { Tap(-480.0f + 160.0f * index, 0); }
    // These two points belong to the details box. Tapping them while that box is hidden presses
    // nothing, which the starter test uses on purpose.
    void TapSelect() { Tap(130, -220); }
    void TapBack() { Tap(430, -220); }

    // A missing label reads as empty text instead of being dereferenced, so a check for real text
    // fails with a readable message.
    static std::string Text(const engine::Ref<engine::WidgetLabel>& label) { return label ? label->text() : ""; }
};

// Follows one pick from the first box to the resumed script, with the presses that must have no
// effect placed between the steps that do. Index 3 is the middle of the seven buttons: -480 + 160
// * 3 = 0, the centre of the row.
TEST_F(LegacyStarterInteriorsTest, StarterDetailsAndSelectGiveALevelSevenUnitAndResumeTheScript) {
    FieldScreenController& field = Open("PICKER");
    ASSERT_TRUE(field.starterPickMenu);
    EXPECT_EQ(field.status, FieldScreenController::Status::PickingStarter);
    StarterScreenController& starter = Starter(field);
    EXPECT_EQ(starter.controller.get(), &field);
    ASSERT_EQ(starter.monsters.size(), 7u);
    EXPECT_EQ(starter.buttons[3]->transform().Find("NAME")->gameObject().GetComponent<engine::WidgetLabel>()->text(),
              "BEVY");

    TapSelect();
    EXPECT_TRUE(VelkSaveData::current->playerParty.units.empty()) << "select before any choice does nothing";

    TapStarter(3);
    ASSERT_FALSE(starter.firstBox->activeSelf());
    ASSERT_TRUE(starter.secondBox->activeSelf());
    const MonsterDatabaseEntry& bevy = *MonsterDatabase::get("BEVY");
    EXPECT_EQ(Text(starter.infoNameLabel), "026 BEVY");
    EXPECT_EQ(Text(starter.infoTypeLabel), engine::Utf8::ToUpper(bevy.element));
    EXPECT_EQ(Text(starter.infoRarenessLabel), RarenessTags::name(bevy.rareness));
    EXPECT_EQ(Text(starter.infoHPLabel), std::to_string(bevy.hp));
    EXPECT_EQ(Text(starter.infoATKLabel), std::to_string(bevy.attack));
    EXPECT_EQ(Text(starter.infoAGILabel), engine::NumberText::FormatFloat(bevy.speed));
    ASSERT_TRUE(starter.loadedMonsterData);
    const int shown = starter.animIndex;
    // Three frames at 60 a second are 0.05 s, just past one animation step of 0.04 s, so the index
    // has moved on.
    RunFrames(3);
    EXPECT_NE(starter.animIndex, shown) << "the details animation steps every 0.04 s";

    // Called directly because the first box is hidden by now and a tap could not land on its
    // buttons.
    starter.SlotPressed(starter.buttons[0].get());
    EXPECT_EQ(starter.selectedMonsterName, "BEVY") << "a second starter press while the details show does nothing";

    TapBack();
    EXPECT_TRUE(starter.firstBox->activeSelf());
    // Going back only swaps the boxes; the script still waits for a choice.
    EXPECT_FALSE(Switches::Check("PICKED"));
    TapSelect(); // the details box is hidden: nothing there to press
    EXPECT_TRUE(VelkSaveData::current->playerParty.units.empty());
    // Also called directly, as the button is out of sight. The last selected name outlives the
    // back button, so BEVY is still what gets handed out.
    starter.SelectButtonPressed();
    ASSERT_EQ(VelkSaveData::current->playerParty.units.size(), 1u) << "back then select gives the one last shown";
    const auto& unit = VelkSaveData::current->playerParty.units.front();
    // Compared in upper case, so the case in which the unit stores its name does not matter.
    EXPECT_EQ(engine::Utf8::ToUpper(unit->name), "BEVY");
    EXPECT_EQ(unit->level, 7);
    // Receiving a starter marks the species as both seen and captured, in addition to adding the
    // unit.
    EXPECT_TRUE(VelkSaveData::current->seenZarnling["BEVY"].AsBool());
    EXPECT_TRUE(VelkSaveData::current->capturedZarnling["BEVY"].AsBool());
    EXPECT_FALSE(field.starterPickMenu) << "the menu closes through the field";
    EXPECT_TRUE(Switches::Check("PICKED")) << "the script resumes";
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle);
}

TEST_F(LegacyStarterInteriorsTest, AStarterGoesToStorageWhenThePartyIsFull) {
    // Six units fill the party, so the starter is the seventh and has to go elsewhere. The party
    // must keep its size and the storage must gain exactly one unit.
    for (int i = 0; i < 6; ++i) {
        VelkSaveData::current->playerParty.units.push_back(VelkSaveData::CreateUnit("VULAZY", 5));
    }
    FieldScreenController& field = Open("PICKER");
    // Button 1 lies at -480 + 160 = -320 and holds BLIZO.
    TapStarter(1);
    Starter(field).SelectButtonPressed();
    EXPECT_EQ(VelkSaveData::current->playerParty.units.size(), 6u);
    ASSERT_EQ(VelkSaveData::current->playerHatchery.size(), 1u);
    EXPECT_EQ(engine::Utf8::ToUpper(VelkSaveData::current->playerHatchery.front()->name), "BLIZO");
}

// The first line is up as soon as the screen opens, so four lines take three touches to read and a
// fourth to leave.
TEST_F(LegacyStarterInteriorsTest, ThePlainInteriorShowsItsLinesOnePerTouchAndSlidesOut) {
    FieldScreenController& field = Open("VISITOR");
    ASSERT_TRUE(field.interiorScreen);
    InteriorController& interior = *field.interiorScreen->GetComponent<InteriorController>();
    EXPECT_EQ(Text(interior.view.messageName), "Etcetera");
    const std::vector<std::string> lines = {"Oh, you're up early.", "Your mother went to the market.",
                                            "She left breakfast on the table.", "Be careful in the tall grass!"};
    EXPECT_EQ(Text(interior.view.messageContents), lines[0]);
    for (int i = 1; i <= 3; ++i) {
        Touch();
        EXPECT_EQ(Text(interior.view.messageContents), lines[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(interior.view.closing);
    Touch();
    EXPECT_TRUE(interior.view.closing) << "the fourth touch slides it out";
    Touch();
    EXPECT_EQ(Text(interior.view.messageContents), lines[3]) << "further touches do nothing";
    // The slide-out lasts 0.6 s, or 36 frames. The closing touch and the one after it ran two
    // frames each, so these 30 make at most 34 and the screen must still be there; the next four
    // make 38 and it must be gone.
    RunFrames(30);
    EXPECT_TRUE(field.interiorScreen) << "0.6 s after the slide-out started";
    EXPECT_FALSE(Switches::Check("LEFTINTERIOR"));
    RunFrames(4);
    EXPECT_FALSE(field.interiorScreen);
    EXPECT_TRUE(Switches::Check("LEFTINTERIOR")) << "InteriorFinished resumes the script";
}

// An interior number without any text must not trap the player: the message is empty and a single
// touch starts the slide-out.
TEST_F(LegacyStarterInteriorsTest, AnUnknownInteriorCanStillBeLeft) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    MapEvent& ev = *field.GetMapEventByName("VISITOR");
    // The commands are replaced before the event is triggered, so the script runs with the unknown
    // number and still ends on the same switch as the normal visit.
    ev.eventCommands = {"INTERIOR,42", "SWITCH,LEFTINTERIOR,ON"};
    field.TriggerEvent(ev);
    RunFrames(1);
    EXPECT_EQ(Text(field.interiorScreen->GetComponent<InteriorController>()->view.messageContents), "");
    Touch();
    RunFrames(40);
    EXPECT_TRUE(Switches::Check("LEFTINTERIOR"));
    // A message is a name, a comma and a line number. Without the comma, the number or the name,
    // or with a word for the number, the lookup gives empty text.
    for (const char* message : {"STORY/0001-FOREST", "STORY/0001-FOREST,", "STORY/0001-FOREST,two", ",1"}) {
        EXPECT_EQ(Interiors::Text(message), "") << message;
    }
    // A space before the number is accepted, and 1 gives the line that the plain interior shows
    // second, so the count starts at zero.
    EXPECT_EQ(Interiors::Text("STORY/0001-FOREST, 1"), "Your mother went to the market.");
}

TEST_F(LegacyStarterInteriorsTest, TheHealingCentreHealsOnlyWhenAskedAndGivesTheMapMusicBack) {
    for (const char* track : {"MAPTUNE", "CENTER"}) {
        const auto file = clips_ / "Velk/PROJECT/resources/audio/bgm" / (std::string(track) + ".wav");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so each clip is
        // complete on disk before the roots are set again below.
        std::ofstream(file, std::ios::binary) << cachetest::WavBytes(20.0);
    }
    // The resource index is built once: the roots are set again to take the new clips.
    engine::Resources::SetRoots(
        {VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR, std::string(VELK_TEST_DATA_DIR) + "/legacy-field", clips_});
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    auto unit = Core::createUnit("VULAZY", 10);
    ASSERT_TRUE(unit);
    // One hit point makes any healing visible. The party shares this unit, so its value can be
    // read through the local pointer for the rest of the test.
    unit->hp = 1;
    Core::playerParty.units = {unit};

    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    MusicPlayer::instance->PlayMapBGM("MAPTUNE");
    // Half a second of play moves the map tune away from its start, so that the last check can
    // tell resuming from starting over.
    RunFrames(30);
    ASSERT_TRUE(MusicPlayer::instance->mapAudioSource->isPlaying());
    field.TriggerEvent(*field.GetMapEventByName("HEALER"));
    RunFrames(1);
    const double paused = MusicPlayer::instance->mapAudioSource->time();
    EXPECT_TRUE(MusicPlayer::instance->mapAudioSource->isPaused());
    EXPECT_TRUE(MusicPlayer::instance->specialAudioSource->isPlaying()) << "the centre's own music";
    InteriorHealingController& centre = *field.interiorScreen->GetComponent<InteriorHealingController>();
    EXPECT_TRUE(centre.showingChoices) << "the one welcome line brings the choices";
    EXPECT_TRUE(centre.choiceBox->activeSelf());
    EXPECT_EQ(Text(centre.view.messageContents), "Welcome to the healing centre! How can I help?");
    Touch();
    EXPECT_TRUE(centre.showingChoices) << "a touch while the choices show changes nothing";

    Tap(440, 40); // storage box
    EXPECT_FALSE(centre.gameObject().activeSelf());
    ASSERT_EQ(HatcheryScreenController::interiorWaitingForHatchery.get(), &centre);
    // The stack and its top entry are checked before use, so a storage box that failed to open
    // ends the test here instead of crashing it.
    ASSERT_FALSE(Core::containerStack.empty());
    engine::GameObject* storage = Core::containerStack.back().get();
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(storage->GetComponent<HatcheryScreenController>(), nullptr) << "the storage box opens";
    storage->GetComponent<HatcheryScreenController>()->ExitButtonPressed();
    EXPECT_TRUE(centre.gameObject().activeSelf());
    EXPECT_TRUE(centre.showingChoices) << "back from the storage box the choices show again";
    EXPECT_EQ(unit->hp, 1) << "not healed unless asked";
    RunFrames(1);

    Tap(440, 150); // heal
    EXPECT_GT(unit->hp, 1);
    EXPECT_FALSE(centre.choiceBox->activeSelf());
    EXPECT_EQ(Text(centre.view.messageContents), "Your partners are fully rested now.");
    Touch();
    EXPECT_EQ(Text(centre.view.messageContents), "Take care out there!");
    EXPECT_FALSE(centre.view.closing);
    Touch();
    EXPECT_TRUE(centre.view.closing);
    // Stops on the first frame without the interior, so the tune has had at most about one frame
    // to advance, which is the tolerance allowed below. The limit of 60 frames ends the wait if
    // the screen never closes.
    for (int i = 0; i < 60 && field.interiorScreen; ++i) {
        RunFrames(1);
    }
    EXPECT_FALSE(field.interiorScreen);
    EXPECT_TRUE(Switches::Check("LEFTINTERIOR"));
    EXPECT_FALSE(MusicPlayer::instance->mapAudioSource->isPaused());
    EXPECT_TRUE(MusicPlayer::instance->mapAudioSource->isPlaying());
    EXPECT_NEAR(MusicPlayer::instance->mapAudioSource->time(), paused, 1.0 / 60) << "from where it was paused";
}

} // namespace
