// The cloud-save screen against scripted account and cloud services: what it offers, what it sends,
// and what it does with every kind of downloaded copy.
#include "core/cloud/StringCompressor.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Json.h"
#include "engine/services/ScriptedCloudFileService.h"
#include "engine/services/ServiceSettings.h"
#include "tests/core/CloudScreenFixture.h"
#include "tests/support/FailingFileWrites.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using CloudAnswer = engine::ScriptedCloudAnswer;
using engine::ServiceError;

// The upload test expects this address both as the user of the upload call and inside the name of
// the cloud file, between "save-" and ".es3".
constexpr const char* kEmail = "mira@example.com";

// A payload built byte by byte: `count` as the 4-byte little-endian prefix, then `stream`.
std::string RawPayload(std::uint32_t count, const std::string& stream) {
    std::string raw;
    for (int i = 0; i < 4; ++i) {
        // Shifts of 0, 8, 16 and 24 bits put the lowest byte first whatever the byte order of the
        // machine, so a count of 0x80000000 becomes the bytes 00 00 00 80.
        raw.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    }
    // Prefix and stream are encoded as one run. A case can therefore carry a wrong count or a cut
    // stream while its Base64 stays valid, and the fault is met only after decoding.
    return engine::Base64::Encode(raw + stream);
}

// Runs the fixture's screen on scripted services. Each test can fix the answers before it signs in
// and read back afterwards what the screen sent.
class CloudScreenTest : public CloudScreenFixture {
protected:
    void SetUp() override {
        CloudScreenFixture::SetUp();
        cloud_ = &UseScriptedServices();
    }

    // Tests that use scripted answers set them before calling this, because the next step is a tap
    // that starts a request.
    void OpenSignedIn() {
        OpenScreen();
        SignIn(kEmail, "secret-1");
    }
    // Taps download and waits for the screen to act on the scripted answer.
    void Download() {
        TapButtonNamed("DownloadButton");
        RunFrames(6);
    }

    // Borrowed from UseScriptedServices; this class never deletes it.
    engine::ScriptedCloudFileService* cloud_ = nullptr;
};

// All three cases run on one fixture and nothing here removes a stored save, so the case without a
// save has to come first.
TEST_F(CloudScreenTest, SigningInOffersDownloadAndOffersUploadOnlyWithASaveOnTheDevice) {
    struct Case {
        const char* name;
        bool deviceSave;
        bool signIn;
        const char* label;
        bool download;
        bool upload;
    };
    const Case cases[] = {
        {"signed in without a save", false, true, "Signed in. Choose whether to upload or download your save.", true,
         false},
        {"signed in with a save", true, true, "Signed in. Choose whether to upload or download your save.", true, true},
        {"left without signing in", true, false, "Sign in to an account to use cloud saves.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deviceSave) {
            StoreDeviceSave("Mira");
        }
        OpenScreen();
        EXPECT_FALSE(screen()->exitButton->activeSelf()) << "no exit while the dialog is open";
        if (c.signIn) {
            SignIn(kEmail, "secret-1");
        } else {
            // Leaves the dialog without an account. Both buttons must then stay unusable although
            // this case has a save on the device.
            Tap(dialog()->_buttonBack.get());
        }
        RunFrames(1);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(Usable(screen()->downloadButton), c.download);
        EXPECT_EQ(Usable(screen()->uploadButton), c.upload);
        EXPECT_TRUE(screen()->exitButton->activeSelf());
    }
}

// The first attempt fails and the second succeeds, so the test covers the retry as well as the
// content of what is sent.
TEST_F(CloudScreenTest, UploadSendsTheStoredSaveAndAFailureGivesTheButtonsBack) {
    const std::string stored = StoreDeviceSave("Stored Mira");
    // The game in memory gets another name than the stored save. The checks at the end can then
    // tell which of the two was sent and which one is current.
    VelkSaveData::current = NewGame();
    VelkSaveData::current->playerName = "Unsaved Mira";
    // The answers are used in order, one for each upload that really starts.
    cloud_->ScriptUploads({CloudAnswer::Failure(ServiceError::InternalError), CloudAnswer::Success()});
    // The question first looks at the cloud: no copy there yet.
    cloud_->ScriptDownloads({}, CloudAnswer::Failure(ServiceError::FileNotFound));
    OpenSignedIn();

    TapButtonNamed("UploadButton");
    RunFrames(6);
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 19));
    // With no copy in the cloud, the column for the other game shows two strings, one under the
    // other.
    EXPECT_EQ(screen()->otherColumn->text(), GameStrings::Get("ui/cloud", 22) + "\n" + GameStrings::Get("ui/cloud", 25));
    TapButtonNamed("YesButton");
    RunFrames(6);
    // The code of the scripted failure is written into the message, so the label depends on the
    // error chosen above.
    EXPECT_EQ(Label(), "FAILED TO UPLOAD! CODE: 5 TRY RESTARTING YOUR DEVICE");
    // The retry below depends on this and on the next check: the screen must be free again and
    // upload must be on offer.
    EXPECT_FALSE(screen()->blocker->activeSelf());
    EXPECT_TRUE(Usable(screen()->uploadButton));

    TapButtonNamed("UploadButton"); // shown again, so the player can retry
    RunFrames(6);
    TapButtonNamed("YesButton");
    RunFrames(6);
    EXPECT_EQ(Label(), "YOUR DATA HAS BEEN UPLOADED!");
    // The failed attempt is recorded too, hence two calls. The assertion stops the test before
    // back() could be used on an empty list.
    ASSERT_EQ(cloud_->UploadCalls().size(), 2u);
    const engine::ScriptedCloudFileService::Call& sent = cloud_->UploadCalls().back();
    EXPECT_EQ(sent.fileName, "save-mira@example.com.es3");
    EXPECT_EQ(sent.user, kEmail);
    // The cloud password comes from the service settings; it is not the password typed at sign-in.
    EXPECT_EQ(sent.password, engine::ServiceSettings::Current().cloudPassword);
    const auto file = engine::Json::Parse(sent.fileText);
    ASSERT_TRUE(file.ok);
    // The "data" field holds the compressed save, so it is unpacked before comparing. Comparing
    // inside EXPECT_TRUE keeps two whole save texts out of the failure output.
    EXPECT_TRUE(StringCompressor::DecompressString(file.value["data"].Value()) == stored) << "the stored save went up";
    EXPECT_EQ(VelkSaveData::current->playerName, "Stored Mira") << "the stored save is made current";
}

// One screen goes through all the cases, so each case also shows that the refusal before it left
// the download button working.
TEST_F(CloudScreenTest, ADownloadThatDoesNotReadAsASaveIsRefusedAndTheDeviceSaveStays) {
    const std::string stored = StoreDeviceSave("Mira");
    // A complete save is the base of the count and stream cases, so each of those payloads differs
    // from a good one in a single respect.
    const std::string cloudText = NewGame()->GetStringSaveData();
    const std::string stream = engine::Gzip::Compress(cloudText);
    // The prefix states the size of the text before compression. One more or one less than this is
    // already a mismatch with what the stream unpacks to.
    const auto count = static_cast<std::uint32_t>(cloudText.size());
    const std::string unreadable = "ERROR: THE SAVE IN THE CLOUD CANNOT BE READ.";
    const std::string noData = "ERROR: NO DATA FOUND IN THE CLOUD.";
    // A map and a position, written as this edition writes its saves, but no name and no party.
    const std::string stubPlain = R"({"MAP_ID":"1","PLAYER_X":"3","PLAYER_Y":"4"})";
    // Android saves are plain text and the others are protected. In the wrong form the stub could
    // be refused for its form and not for holding no game.
    const std::string stub = VelkSaveData::android ? stubPlain : VelkSaveData::protectString(stubPlain);
    struct Case {
        const char* name;
        CloudAnswer answer;
        std::string label;
    };
    // Data that is present but bad gives the unreadable label, while a missing file, missing data
    // and an empty text give the no-data label. In the first two cases the stream is intact and
    // only the count is wrong: 2^31 is negative when read as a signed 32-bit number, and 8 * 1024
    // * 1024 + 1 = 8388609 is one byte over 8 MiB.
    const Case cases[] = {
        {"a count of 2^31", CloudAnswer::Success({{"data", RawPayload(0x80000000u, stream)}}), unreadable},
        {"a count above 8 MiB", CloudAnswer::Success({{"data", RawPayload(8 * 1024 * 1024 + 1, stream)}}), unreadable},
        {"a truncated stream", CloudAnswer::Success({{"data", RawPayload(count, stream.substr(0, stream.size() / 2))}}),
         unreadable},
        {"a count above what the stream holds", CloudAnswer::Success({{"data", RawPayload(count + 1, stream)}}),
         unreadable},
        {"a count below what the stream holds", CloudAnswer::Success({{"data", RawPayload(count - 1, stream)}}),
         unreadable},
        {"not Base64", CloudAnswer::Success({{"data", "%%%%"}}), unreadable},
        {"a text that is no save", CloudAnswer::Success({{"data", StringCompressor::CompressString("[1, 2]")}}),
         unreadable},
        {"a save that holds no game", CloudAnswer::Success({{"data", StringCompressor::CompressString(stub)}}),
         unreadable},
        {"a file without data", CloudAnswer::Success(), noData},
        {"an empty save text", CloudAnswer::Success({{"data", StringCompressor::CompressString("")}}), noData},
        {"no cloud file", CloudAnswer::Failure(ServiceError::FileNotFound), noData},
        {"another failure", CloudAnswer::Failure(ServiceError::NotAuthenticated),
         "ERROR CODE: 1074 - TRY RESTARTING YOUR DEVICE"},
    };
    std::vector<CloudAnswer> answers;
    for (const Case& c : cases) {
        answers.push_back(c.answer);
    }
    // The answers stand in table order, so the nth tap on download gets the answer of the nth
    // case.
    cloud_->ScriptDownloads(answers);
    OpenSignedIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Download();
        EXPECT_EQ(Label(), c.label);
        EXPECT_FALSE(screen()->yesNoButtons->activeSelf()) << "nothing is offered";
        EXPECT_FALSE(screen()->blocker->activeSelf());
        EXPECT_TRUE(Usable(screen()->downloadButton));
        EXPECT_TRUE(Usable(screen()->uploadButton));
        // Checked after each case, so an overwritten save is reported under the case that caused
        // it.
        EXPECT_TRUE(DeviceSaveText() == stored) << "the device save changed";
    }
}

// The cloud copy is good here, so the screen gets as far as the question. Yes is tried first with
// a failing disk, then No.
TEST_F(CloudScreenTest, NoAfterTheQuestionLeavesTheSaveAndAFailedStoreIsNotShownAsDone) {
    const std::string stored = StoreDeviceSave("Mira");
    const std::string payload = StringCompressor::CompressString(NewGame()->GetStringSaveData());
    cloud_->ScriptDownloads({}, CloudAnswer::Success({{"data", payload}}));
    OpenSignedIn();

    Download();
    // A copy that reads as a game leads to a question before anything is stored.
    EXPECT_EQ(Label(), GameStrings::Get("ui/cloud", 14));
    // The store cannot write.
    {
        // The failure lasts only for this block. No frame runs inside it, so the tap on Yes must
        // itself attempt the write for the error below to appear.
        engine::test::FailingFileWrites diskFull;
        TapButtonNamed("YesButton");
    }
    EXPECT_EQ(Label(), "ERROR: THE SAVE COULD NOT BE STORED ON THIS DEVICE.");
    // The OK button belongs to the finished state and must not show after a failed store.
    EXPECT_FALSE(screen()->okButton->activeSelf());
    EXPECT_TRUE(screen()->yesNoButtons->activeSelf()) << "the player may try again or leave";
    EXPECT_TRUE(DeviceSaveText() == stored) << "the device save changed";

    TapButtonNamed("NoButton");
    // No also leaves the screen; it does not just close the question.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkCloud::kTitleScene);
    EXPECT_TRUE(DeviceSaveText() == stored) << "the device save changed";
}

TEST_F(CloudScreenTest, AnUploadThatCannotStartLeavesTheExitWorking) {
    // No save on the device: a failed download gives both buttons back, upload included.
    cloud_->ScriptDownloads({}, CloudAnswer::Failure(ServiceError::FileNotFound));
    OpenSignedIn();
    Download();
    // The question still opens although the device has nothing to send; the missing save is
    // reported only after Yes.
    TapButtonNamed("UploadButton");
    RunFrames(6);
    TapButtonNamed("YesButton");
    // No frame runs between Yes and this check, so the message has to appear within the tap.
    EXPECT_EQ(Label(), "NO LOCAL DATA TO UPLOAD");
    TapButtonNamed("ExitButton");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkCloud::kTitleScene);
}

} // namespace
