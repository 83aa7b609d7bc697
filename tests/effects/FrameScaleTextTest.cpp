/*
 * Checks how a frame folder's SCALE text becomes a scale factor, using real files in a temporary
 * directory that serves as the only resource root while the suite runs. A missing text and an
 * unusable one both give 1, so the captured log tells them apart.
 */
#include "effects/frames/FrameAnimation.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

// SCALE texts in a resource root of their own; the content pack comes back afterwards.
class FrameScaleTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velk-scale-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the path is complete only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Write("FRAMEANIMATIONS/ANIMATIONS/BIG/SCALE.txt", "1.5\n");
        Write("FRAMEANIMATIONS/ANIMATIONS/COMMA/SCALE.txt", "1,5");
        Write("FRAMEANIMATIONS/ANIMATIONS/WORD/SCALE.txt", "large");
        Write("FRAMEANIMATIONS/ANIMATIONS/ENDLESS/SCALE.txt", "Infinity");
        engine::Resources::SetRoots({root_});
    }
    static void TearDownTestSuite() {
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        // With an error code, remove_all reports a failed deletion there instead of throwing.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    static void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before a test reads it.
        std::ofstream(file) << text;
    }

    static inline std::filesystem::path root_;
};

TEST_F(FrameScaleTextTest, ANumberIsTheScaleAndAnythingElseCountsAsOne) {
    engine::LogCapture log;
    // Spaces and lower case in the name still reach BIG, and the newline after 1.5 does no harm.
    EXPECT_EQ(FrameAnimation::GetScaleForFrameAnimation(" animations/big "), 1.5f);
    EXPECT_EQ(FrameAnimation::GetScaleForFrameAnimation("ANIMATIONS/NONE"), 1.0f);
    EXPECT_FALSE(log.Contains("NONE"));
    // Reading "1,5" only up to the comma would also give 1, so the log line is what proves
    // rejection.
    for (const char* bad : {"ANIMATIONS/COMMA", "ANIMATIONS/WORD", "ANIMATIONS/ENDLESS"}) {
        EXPECT_EQ(FrameAnimation::GetScaleForFrameAnimation(bad), 1.0f) << bad;
        EXPECT_TRUE(log.Contains(std::string(bad) + "/SCALE is not a number")) << bad;
    }
}

} // namespace
