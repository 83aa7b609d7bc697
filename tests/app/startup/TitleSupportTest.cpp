// The title's support button (support-code fixes from remote configuration, applied whole or not at all to
// the stored game) and its social buttons (the page hand-off and the one-time like reward), driven through
// the real title scene with games stored on disk.
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Inventory.h"
#include "engine/core/SceneManager.h"
#include "engine/input/SystemLinks.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/ui/Button.h"
#include "frontend/title/FacebookRewardScreen.h"
#include "frontend/title/SupportFix.h"
#include "platform/VelkPages.h"
#include "tests/app/startup/FrontendFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Stores a game, installs a remote document, presses the title's real buttons and compares the
// store before and after. Store and FixFor meet through the shared support code, and the remote
// values have to be installed before the title boots. PressSupport turns a press into one word to
// compare: the button's label, or "reloaded" when the title was replaced. After "reloaded" the old
// title reference is dead and CurrentTitle has to fetch the new one. The social tests build on the
// same fixture for its stored games and remote values.
class TitleSupportTest : public FrontendFixture {
protected:
    // Used both in the stored game and in the remote key, "remote-4242424"; a fix is found because
    // the two agree.
    static constexpr int kCode = 4242424;
    // A stored game (Android flag on, as the start-up sets it) with the support code kCode, shaped by `shape`.
    static std::shared_ptr<VelkSaveData> Store(const std::function<void(VelkSaveData&)>& shape = {}) {
        VelkSaveData::android = true;
        auto save = std::make_shared<VelkSaveData>();
        save->playerName = "ALEX";
        save->supportCode = kCode;
        save->playerBodyName = "AVATARS/MALE-DEFAULT";
        save->playerParty.units.push_back(VelkSaveData::CreateUnit("VULAZY", 5));
        // An empty std::function throws when called, so the default argument has to be skipped.
        // The shaping runs before the save, which puts its changes into the stored game as well as
        // the returned one.
        if (shape) {
            shape(*save);
        }
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(save->PerformDataSave().stored);
        return save;
    }
    // The remote values the next reads see: those of the last run, read by a fresh service.
    static void Remote(const std::string& document) {
        RemoteValues(document);
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    }
    // Remote configuration holds `lines` as the fix for the code kCode.
    static void FixFor(const std::string& lines) {
        // Builds a document with a single entry whose value is the encode64 text of the lines, not
        // the lines themselves.
        Remote(R"({"remote-)" + std::to_string(kCode) + R"(": ")" + VelkSaveData::encode64(lines) + "\"}");
    }
    // The whole game as one string, so a single comparison covers every field that is written out.
    // Answers an empty string when no game can be read.
    static std::string StoredText() {
        const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
        return stored ? stored->GetStringSaveData() : "";
    }
    // Waits for the support button and presses it; answers the label, or "reloaded" when the title reloaded.
    std::string PressSupport(VelkTitle& title) {
        // Just past the eighteen seconds the phone edition waits. The desktop edition waits sixty,
        // so this helper doesn't suit it as it stands.
        RunSeconds(18.1f);
        EXPECT_TRUE(Shown(title.supportButton));
        // Taken before the tap because a reload destroys the label; the Ref then tests false,
        // where a plain reference would dangle.
        const engine::Ref<engine::Text> label = title.supportLabel;
        Tap(*title.supportButton->GetComponent<engine::RectTransform>());
        return label ? label->text() : "reloaded";
    }
    // Looks the title up by name in the running scene. Needed after a reload, when references to
    // the earlier title no longer hold.
    VelkTitle& CurrentTitle() { return *engine::GameObject::Find("VelkTitle")->GetComponent<VelkTitle>(); }
};

TEST_F(TitleSupportTest, ButtonShowsAfterEighteenSecondsWithTheStoredCodeOrEmptyWithoutAGame) {
    const auto save = Store();
    VelkTitle& title = BootToTitle();
    // 17.9 seconds and then 0.2 more bracket the eighteen-second mark from both sides.
    RunSeconds(17.9f);
    EXPECT_FALSE(Shown(title.supportButton));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(title.supportButton));
    EXPECT_EQ(title.supportLabel->text(), std::to_string(save->supportCode));

    // With the game gone and the title loaded again, the button still appears but has no code to
    // look up. The error must also release the checking flag.
    VelkSaveData::DeleteSaveData();
    VelkTitle& empty = LoadTitle();
    EXPECT_EQ(PressSupport(empty), "Error!");
    EXPECT_FALSE(empty.checkingSupport);
}

TEST_F(TitleSupportTest, DesktopWaitsSixtySeconds) {
    edition.Select(true);
    Store();
    VelkTitle& title = BootToTitle();
    // 59.8 and then 60.1 seconds bracket the desktop's longer wait.
    RunSeconds(59.8f);
    EXPECT_FALSE(Shown(title.supportButton));
    RunSeconds(0.3f);
    EXPECT_TRUE(Shown(title.supportButton));
}

TEST_F(TitleSupportTest, AFixIsStoredOnceAndTheTitleReloads) {
    // An ID line alone is a complete fix: it changes nothing but the list of applied ids.
    FixFor("ID,7");
    const auto save = Store();
    const engine::Ref<VelkTitle> first(&BootToTitle());
    EXPECT_EQ(PressSupport(*first), "reloaded");
    // Gives the reloaded title its first frames before it is looked up.
    RunFrames(2);
    VelkTitle& reloaded = CurrentTitle();
    const auto stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->supportIDs, std::vector<int>{7});
    // The same fix is still offered remotely. Id 7 is now in the stored list, so the second press
    // is refused and the list keeps one entry.
    EXPECT_EQ(PressSupport(reloaded), "Invalid!");
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->supportIDs, std::vector<int>{7});
}

TEST_F(TitleSupportTest, RefusedFixesShowTheirMessageAndStoreNothing) {
    // The cases run from layout (a trailing line break, a blank line, a first line that isn't ID)
    // through numbers (not numeric, trailing letters, too large for an int, missing) to arguments:
    // unknown item or species, levels 0 and 101, a fourth field of 11 for a hatchling and a switch
    // without its value. Apart from the two with a bad first line, they begin with a valid "ID,7",
    // so the refusal comes from what follows it.
    const std::pair<std::string, const char*> cases[] = {
        {"ID,7\n", "Wrong!"},
        {"ID,7\n\nCOINS,5", "Wrong!"},
        {"NOTID,7\nCOINS,5", "Wrong!"},
        {"ID,seven\nCOINS,5", "Wrong!"},
        {"ID,7\nCOINS,2147483647", "Wrong!"},
        {"ID,7\nCOINS,12x", "Wrong!"},
        {"ID,7\nCOINS,99999999999", "Wrong!"},
        {"ID,7\nCOINS", "Wrong!"},
        {"ID,7\nITEM,NO_SUCH_ITEM,3", "Wrong!"},
        {"ID,7\nADD_PARTY,NOBODY,10", "Wrong!"},
        {"ID,7\nADD_PARTY,VULAZY,0", "Wrong!"},
        {"ID,7\nADD_PARTY,VULAZY,101", "Wrong!"},
        {"ID,7\nADD_HATCHERY,VULAZY,10,11", "Wrong!"},
        {"ID,7\nGLOBAL_SWITCH,5", "Wrong!"},
    };
    for (const auto& [lines, message] : cases) {
        SCOPED_TRACE(lines);
        // Ten coins make the 2147483647 case overflow: the amount fits an int by itself, but 10 +
        // 2147483647 doesn't. Storing afresh for each case keeps the cases independent.
        Store([](VelkSaveData& game) { game.coins = 10; });
        FixFor(lines);
        const std::string before = StoredText();
        VelkTitle& title = BootToTitle();
        EXPECT_EQ(PressSupport(title), message);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not two
        // complete save texts.
        EXPECT_TRUE(StoredText() == before) << "the stored game changed";
        EXPECT_FALSE(title.checkingSupport);
    }
}

TEST_F(TitleSupportTest, NoFixForTheCodeShowsNothing) {
    Store();
    // No entry was installed for the stored code, which is a different answer from a fix that is
    // refused.
    VelkTitle& title = BootToTitle();
    EXPECT_EQ(PressSupport(title), "Nothing!");
}

TEST_F(TitleSupportTest, CommandsChangeTheStoredGame) {
    const auto save = Store([](VelkSaveData& game) {
        // Fills the party to six, so the unit from ADD_PARTY has no room there and goes to the
        // hatchery.
        while (game.playerParty.units.size() < 6) {
            game.playerParty.units.push_back(VelkSaveData::CreateUnit("VULAZY", 5));
        }
        game.diamonds = 20;
        // Both switches start opposite to the expected result, so each command has to change
        // something. "true" turns switch 5 off and "TRUE" turns switch 9 on: the value is
        // case-sensitive.
        game.SetGlobalSwitch(5, true);
        game.SetGlobalSwitch(9, false);
        game.playerHatchery.push_back(VelkSaveData::CreateUnit("BLIZO", 3));
    });
    // Hatchery trace: BLIZO 3 is there at the start, VULAZY 10 arrives from the full party, then
    // BLIZO 4 is added. REMOVE_HATCHERY takes out both BLIZO, and VULAZY 7 is appended, leaving
    // levels 10 and 7 in that order. The unknown command is passed over without failing the fix.
    FixFor("ID,7\nDIAMONDS,100\nADD_PARTY,VULAZY,10,2\nGLOBAL_SWITCH,5,true\nGLOBAL_SWITCH,9,TRUE\n"
           "ID,8\nUNKNOWN_THING,1\nITEM,POTION,-2\nADD_HATCHERY,BLIZO,4\nREMOVE_HATCHERY,BLIZO\n"
           "ADD_HATCHERY,VULAZY,7\nCOINS,-5\nMAP_ID,12\nPLAYER_X,3\nPLAYER_Y,-4");
    BootToTitle();
    EXPECT_EQ(PressSupport(CurrentTitle()), "reloaded");
    const auto stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    // The amount is added to what was there: 20 + 100.
    EXPECT_EQ(stored->diamonds, 120);
    EXPECT_EQ(stored->playerParty.units.size(), 6u);
    ASSERT_EQ(stored->playerHatchery.size(), 2u);
    EXPECT_EQ(stored->playerHatchery[0]->name, "VULAZY");
    EXPECT_EQ(stored->playerHatchery[0]->level, 10);
    EXPECT_EQ(stored->playerHatchery[0]->rebirths, 2);
    EXPECT_EQ(stored->playerHatchery[1]->level, 7);
    EXPECT_FALSE(stored->GetGlobalSwitch(5));
    EXPECT_TRUE(stored->GetGlobalSwitch(9));
    // The second ID line, with 8, is not recorded; the id of the fix is the one on its first line.
    EXPECT_EQ(stored->supportIDs, std::vector<int>{7});
    // The fix stores what it was told; a negative amount or gold reads back held at 0.
    EXPECT_EQ(Inventory::amount("POTION"), 0);
    EXPECT_EQ(stored->coins, 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{stored->mapID, stored->playerX, stored->playerY}), (std::array{12, 3, -4}));
}

TEST_F(TitleSupportTest, AFixThatFailsLateLeavesTheDiamondTotalAndItemAmountsAlone) {
    const auto save = Store([](VelkSaveData&) { Inventory::Get("POTION")->setAmount(4); });
    // Four good lines come before the bad one, whose amount ends in the letter O instead of a
    // zero. Diamonds and item amounts are read outside the copy being changed, so a late failure
    // could leave them altered if they were applied line by line.
    FixFor("ID,7\nDIAMONDS_PERMANENT,500\nITEM,POTION,3\nSILVER_TRAP,2\nCOINS,1O");
    const int total = VelkSaveData::SecureDiamondGet();
    const std::string before = StoredText();
    VelkTitle& title = BootToTitle();
    // Read after the boot, so the baseline is the inventory as the running title has it.
    const int potions = Inventory::amount("POTION");
    const int traps = Inventory::amount("ZARNTRAP");
    // Three presses, because an amount that leaked through would grow with each one.
    for (int press = 0; press < 3; ++press) {
        title.checkingSupport = false;
        EXPECT_EQ(PressSupport(title), "Wrong!");
    }
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), total);
    EXPECT_EQ(Inventory::amount("POTION"), potions);
    // SILVER_TRAP is watched through the item ZARNTRAP.
    EXPECT_EQ(Inventory::amount("ZARNTRAP"), traps);
    EXPECT_TRUE(StoredText() == before) << "the stored game changed";
}

TEST_F(TitleSupportTest, PermanentDiamondsAndDeveloperToolsWaitForTheStore) {
    // Two diamond lines in one fix must add up, 40 + 2 = 42, and of NODEBUG and DEBUG the later
    // line decides.
    FixFor("ID,3\nDIAMONDS_PERMANENT,40\nDIAMONDS_PERMANENT,2\nNODEBUG\nDEBUG");
    const auto save = Store();
    const int total = VelkSaveData::SecureDiamondGet();
    VelkTitle& title = BootToTitle();
    EXPECT_EQ(PressSupport(title), "reloaded");
    EXPECT_EQ(VelkSaveData::SecureDiamondGet(), total + 42);
    // `save` is the object from before the fix, so its diamonds serve as the baseline. The 42
    // shows up twice, in the separate total and in the stored game.
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->diamonds, save->diamonds + 42);
    EXPECT_EQ(engine::Preferences::GetInt("debugger"), 1);
}

TEST(SupportFixTableTest, CommandsMatchTheTranscriptionRowByRow) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("support-fix-commands.tsv");
    const std::vector<SupportFix::Command>& commands = SupportFix::Commands();
    // Fatal, because the loop indexes both lists with the same counter. Order counts too: row i is
    // held against command i.
    ASSERT_EQ(rows.size(), commands.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].cells.size(), 3u) << "line " << rows[i].line;
        std::string fields;
        // Joins the field names with commas, as in "item,n", the form the second column uses; a
        // command without fields is written there as "-".
        for (std::string_view field : commands[i].fields) {
            fields += (fields.empty() ? "" : ",") + std::string(field);
        }
        EXPECT_EQ(commands[i].name, rows[i].cells[0]) << "line " << rows[i].line;
        EXPECT_EQ(fields.empty() ? "-" : fields, rows[i].cells[1]) << "line " << rows[i].line;
    }
}

TEST_F(TitleSupportTest, NumberCommandsChangeWhatTheTranscriptionSays) {
    using Probe = std::function<int(VelkSaveData&)>;
    // Keys are the words before the operator in the table's third column, and each probe reads the
    // matching value from the game or the inventory.
    const std::map<std::string, Probe> probes{
        {"player x", [](VelkSaveData& s) { return s.playerX; }},
        {"player y", [](VelkSaveData& s) { return s.playerY; }},
        {"map id", [](VelkSaveData& s) { return s.mapID; }},
        {"item amount", [](VelkSaveData&) { return Inventory::amount("ETHER"); }},
        {"golden traps", [](VelkSaveData& s) { return s.goldenTraps; }},
        {"silver traps", [](VelkSaveData& s) { return s.GetSilverTraps(); }},
        {"golden boxes", [](VelkSaveData& s) { return s.goldenBoxes; }},
        {"silver boxes", [](VelkSaveData& s) { return s.silverBoxes; }},
        {"diamonds", [](VelkSaveData& s) { return s.diamonds; }},
        {"coins", [](VelkSaveData& s) { return s.coins; }},
    };
    for (const TranscriptionRow& row : ReadTranscription("support-fix-commands.tsv")) {
        const std::string& effect = row.cells[2];
        // Splits an effect such as "coins += n" into its subject and operator. Rows with neither
        // operator don't change a number and are skipped.
        const std::size_t op = effect.find(" := n") != std::string::npos ? effect.find(" := n") : effect.find(" += n");
        if (op == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(row.text());
        VelkSaveData copy;
        // at() throws on an unknown subject, so a new number command can't slip through without a
        // probe.
        const Probe& probe = probes.at(effect.substr(0, op));
        const int before = probe(copy);
        // Gives "COINS,30" for a plain number and puts ETHER in between for commands that name an
        // item first.
        const std::string line = row.cells[0] + (row.cells[1] == "item,n" ? ",ETHER," : ",") + "30";
        // Applying the line twice tells the two operators apart: setting ends at 30, adding at the
        // starting value plus 60. One application from 0 would give 30 for both.
        ASSERT_EQ(SupportFix::Apply("ID,1\n" + line + "\n" + line, copy).verdict, SupportFix::Verdict::Applied);
        EXPECT_EQ(probe(copy), effect.find(":=") != std::string::npos ? 30 : before + 60);
    }
}

// Social buttons.

class TitleSocialTest : public TitleSupportTest {
protected:
    // The switch that offers the share and like buttons; under an empty document they stay hidden.
    static constexpr const char* kOffered = R"({"system-facebook-title-buttons": true})";
};

TEST_F(TitleSocialTest, LikeRewardsOnceSavesAndHidesAndTheNextVisitOffersNothing) {
    const auto save = Store([](VelkSaveData& game) { game.diamonds = 10; });
    Remote(kOffered);
    VelkTitle& title = BootToTitle();
    ASSERT_TRUE(Shown(title.facebookLikeButton));
    EXPECT_TRUE(Shown(title.facebookShareButton));
    EXPECT_FALSE(Shown(title.facebookRegularButton));
    Tap(*title.facebookLikeButton->GetComponent<engine::RectTransform>());
    // The reward follows the tap by about a second, so the wait runs slightly past it.
    RunSeconds(1.1f);
    EXPECT_FALSE(Shown(title.facebookLikeButton));
    // The mark is kept apart from the save, next to the game's own facebookLiked flag.
    EXPECT_EQ(engine::ProtectedStore::GetString("LIKE-DONE"), "1");
    const auto stored = VelkSaveData::RetrieveSavedData();
    // 10 at the start plus the reward of 75.
    EXPECT_EQ(stored->diamonds, 85);
    EXPECT_TRUE(stored->facebookLiked);
    RunSeconds(0.5f);
    engine::GameObject* screen = engine::GameObject::Find("FacebookRewardScreen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Shown(screen->GetComponent<FacebookRewardScreen>()->likeBox));
    // The Ref turns false once the object is destroyed, which makes the removal testable after the
    // press.
    engine::Ref<engine::GameObject> box(screen);
    screen->transform().Find("LikeBox/CloseButton")->gameObject().GetComponent<engine::Button>()->Press();
    RunFrames(1);
    EXPECT_FALSE(box) << "its OK removes the box";

    // A second press (the operation reached again) grants nothing more.
    title.OpenFacebookPageReward();
    RunSeconds(1.1f);
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->diamonds, 85);

    VelkTitle& again = LoadTitle();
    EXPECT_FALSE(Shown(again.facebookLikeButton));
}

TEST_F(TitleSocialTest, WithoutAStoredGameNothingIsGrantedOrSaved) {
    Remote(kOffered);
    VelkTitle& title = BootToTitle();
    EXPECT_TRUE(Shown(title.facebookRegularButton));
    // Puts a blank live game in place, so there is something a reward could wrongly be added to.
    // The test for a stored game has to stop it, not a missing live one.
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    title.OpenFacebookPageReward();
    RunSeconds(1.1f);
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    EXPECT_EQ(VelkSaveData::current->diamonds, 0);
    // No mark may be left in either place, or the like would count as already rewarded.
    EXPECT_FALSE(engine::Preferences::HasKey("LIKE-DONE"));
    EXPECT_FALSE(engine::ProtectedStore::HasKey("LIKE-DONE"));
}

TEST_F(TitleSocialTest, ThePageOpensAndAgainOneSecondLaterOnlyWhenTheGameWasNotLeft) {
    // With both already done, the regular button stands in for share and like.
    Store([](VelkSaveData& game) { game.facebookShared = game.facebookLiked = true; });
    VelkTitle& title = BootToTitle();
    ASSERT_TRUE(Shown(title.facebookRegularButton));
    const VelkPages& pages = VelkPages::Current();
    Tap(*title.facebookRegularButton->GetComponent<engine::RectTransform>());
    EXPECT_EQ(engine::SystemLinks::opened(), std::vector<std::string>{pages.socialWebPage});
    RunSeconds(1.0f);
    // Nothing reported that the game was left, so the page is opened a second time.
    EXPECT_EQ(engine::SystemLinks::opened(), (std::vector<std::string>{pages.socialWebPage, pages.socialWebPage}));

    VelkSaveData::android = false;
    title.OpenFacebookPageFree();
    RunFrames(1);
    // Stands for the player leaving for the other app. It comes within the second, so the repeat
    // is dropped: two earlier openings plus one make three.
    engine::SystemLinks::ReportPauseChange();
    RunSeconds(1.0f);
    EXPECT_EQ(engine::SystemLinks::opened().size(), 3u);
    EXPECT_EQ(engine::SystemLinks::opened().back(), pages.socialAppLink);
    // The flag is reset after use and can't suppress the repeat of a later press.
    EXPECT_FALSE(title.leftApp);
}

TEST_F(TitleSocialTest, DesktopHidesAllThreeAndTheRemoteSwitchHidesShareAndLike) {
    Store();
    // The remote switch is on here, so the hidden buttons are owed to the desktop edition alone.
    // The second half reverses it: phone edition, switch absent.
    Remote(kOffered);
    edition.Select(true);
    VelkTitle& desktop = BootToTitle();
    for (const auto* button :
         {&desktop.facebookRegularButton, &desktop.facebookShareButton, &desktop.facebookLikeButton}) {
        EXPECT_FALSE(Shown(*button));
    }
    edition.Select(false);
    Remote("{}");
    VelkTitle& phone = BootToTitle();
    EXPECT_FALSE(Shown(phone.facebookShareButton));
    EXPECT_FALSE(Shown(phone.facebookLikeButton));
}

} // namespace
