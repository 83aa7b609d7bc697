// The first minutes of a game in Korean and in Chinese, tapped through as a player would (the title and its new-game
// box, the narration, the hand-over, the starter choice, the home, the menu device's pages and the backpack's pockets):
// every text drawn on the way comes from that language's text tables. A Latin word that no table line of the language
// holds was written by the code and shows in English to every player.
#include "tests/support/DrawnTexts.h"

#include "battle/VelkBattle.h"
#include "menus/VelkInventory.h"
#include "menus/VelkZarnPad.h"
#include "overworld/VelkMap.h"
#include "services/text/GameStrings.h"
#include "tests/app/startup/FrontendFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class DrawnTextsTest : public FrontendFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        GameStrings::SetupLanguage("ENGLISH");
        FrontendFixture::TearDown();
    }
    // Runs the seconds, keeping what is drawn every sixth of a second.
    void Watch(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames(1);
            if (frame % 10 == 0) {
                Keep();
            }
        }
    }
    void Keep() {
        // The battle's developer buttons are built into developer builds only.
        for (std::string& text : DrawnTexts::Shown({"DeveloperButtons"})) {
            seen.push_back(std::move(text));
        }
    }
    template <class T> void TapAndWatch(const engine::Ref<T>& element, float seconds) {
        if (element && element->gameObject().activeInHierarchy()) {
            Tap(element);
        }
        Watch(seconds);
    }

    std::vector<std::string> seen;
};

// The words the screens write the same in every language, each with its reason.
const std::map<std::string, const char*> kEveryLanguage = {
    {"ASH", "the player's name, as typed"},
    {"LV", "the level line of every unit slot (\"<color=#ffc000>Lv</color> \" and the level)"},
    {"EXP", "the experience line of the party's info box"},
    {"ST", "the battle's stamina line (\"<color=#00c0ff>ST</color> \" and the stamina)"},
    {"NICKNAME", "the phone's name-field hint"},
    {"NORMAL", "a species' element, shown as the species record stores it"},
    {"FIRE", "a species' element, shown as the species record stores it"},
    {"WATER", "a species' element, shown as the species record stores it"},
    {"PLANT", "a species' element, shown as the species record stores it"},
    {"WIND", "a species' element, shown as the species record stores it"},
    {"ELECTRIC", "a species' element, shown as the species record stores it"},
    {"MINERAL", "a species' element, shown as the species record stores it"},
};

engine::GameObject* FindStarter() {
    engine::GameObject* phone = engine::GameObject::Find("VelkStarter");
    return phone ? phone : engine::GameObject::Find("VelkStarter-IPAD");
}

TEST_P(DrawnTextsTest, TheFirstMinutesDrawOnlyTextsOfTheLanguagesTables) {
    VelkTitle& title = BootToTitle();
    // As the language screen chooses it: the start-up has loaded the device's language.
    GameStrings::SetupLanguage(GetParam());
    Watch(3.5f);
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    Watch(1.0f);
    Tap(title.noNewGameButton);
    Watch(1.0f);
    Tap(title.femaleButton);
    Tap(title.nameInputField);
    input().TypeText(frame() + 1, "ASH");
    Watch(0.5f);
    Tap(title.newReadyButton);
    Watch(8.0f);
    engine::Ref<VelkMap> map = VelkMap::instance;
    ASSERT_TRUE(map);
    map->TerminateIntroNarrationSequence();

    engine::GameObject* screen = nullptr;
    for (int step = 0; step < 60 * 60 && !screen; ++step) {
        if (map && Shown(map->messageBox) && step % 30 == 0) {
            Keep();
            input().Tap(frame() + 1, {667.0f, 375.0f});
        }
        RunFrames(1);
        screen = FindStarter();
    }
    ASSERT_TRUE(screen) << "the hand-over never reached the starter choice";
    Watch(5.5f);
    VelkStarter& starter = *screen->GetComponent<VelkStarter>();
    Tap(*starter.slots[1]);
    Watch(1.5f);
    Tap(starter.yesButton);
    Watch(10.0f);
    map = VelkMap::instance;
    ASSERT_TRUE(map);
    ASSERT_EQ(map->mapID, 1);

    // The menu device and its pages, each left by its way back.
    TapAndWatch(map->ZarnPadButton, VelkZarnPad::kOpeningSeconds + 0.5f);
    ASSERT_TRUE(map->ZarnPadContainer);
    VelkZarnPad& pad = *map->ZarnPadContainer->GetComponent<VelkZarnPad>();
    for (engine::Ref<engine::RectTransform>* page :
         {&pad.profileButton, &pad.teamButton, &pad.databaseButton, &pad.settingsButton, &pad.saveButton}) {
        TapAndWatch(*page, 1.5f);
        TapAndWatch(pad.exitButton, 1.5f);
    }
    TapAndWatch(pad.exitButton, 2.0f);

    // The backpack, each pocket in turn.
    TapAndWatch(map->BackpackButton, 1.8f);
    ASSERT_TRUE(map->InventoryContainer);
    VelkInventory& backpack = *map->InventoryContainer->GetComponent<VelkInventory>();
    for (const engine::Ref<engine::Image>& pocket : backpack.categoryButtons) {
        TapAndWatch(pocket, 0.5f);
    }
    Tap(*backpack.exitButton->GetComponent<engine::RectTransform>());
    Watch(2.5f);
    ASSERT_FALSE(map->InventoryContainer);

    // A wild battle: its boxes and messages, a skill used until the victory page.
    map->TrailerWildBattle();
    VelkBattle* battle = nullptr;
    for (int step = 0; step < 60 * 90 && !(battle && Shown(battle->postBattleScreen)); ++step) {
        battle =
            map->battleScreenContainer ? map->battleScreenContainer->GetComponentInChildren<VelkBattle>(true) : nullptr;
        if (step % 30 == 0) {
            Keep();
            if (battle && Shown(battle->actionsBox) && battle->skillIcons[0]) {
                Tap(battle->skillIcons[0]);
            } else {
                input().Tap(frame() + 1, {667.0f, 375.0f});
            }
        }
        RunFrames(1);
    }
    ASSERT_TRUE(battle && Shown(battle->postBattleScreen)) << "the battle never reached its victory page";
    Watch(3.0f);

    ASSERT_GT(seen.size(), 100u) << "too little was drawn to judge";
    ASSERT_EQ(GameStrings::currentLanguage, GetParam());
    std::set<std::string> allowed;
    for (const auto& [word, reason] : kEveryLanguage) {
        allowed.insert(word);
    }
    const std::map<std::string, std::string> foreign = DrawnTexts::NotFromTheTables(seen, allowed);
    EXPECT_TRUE(foreign.empty()) << "words drawn that the tables of " << GetParam() << " do not hold:\n"
                                 << DrawnTexts::Describe(foreign);
}

INSTANTIATE_TEST_SUITE_P(Languages, DrawnTextsTest, ::testing::Values("KOREAN", "CHINESE"));

} // namespace
