#include "core/save/VelkSaveData.h"
#include "engine/random/Random.h"

#include <gtest/gtest.h>

namespace {

// Seeds the shared generator so that the scramble's next draws are the inner and outer layer counts
// 1 and 1 and then the inserted number `inserted` (searched from seed 1, so the test is the same on
// every run).
void SeedForLayersOneOne(int inserted) {
    for (int seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        const int inner = engine::Random::Range(1, 3);
        const int outer = engine::Random::Range(1, 3);
        const int number = engine::Random::Range(200, 800);
        if (inner == 1 && outer == 1 && number == inserted) {
            engine::Random::InitState(seed);
            return;
        }
    }
}

TEST(SaveTextScrambleTest, WorkedVectorsWithBothLayerCountsOne) {
    SeedForLayersOneOne(555);
    EXPECT_EQ(VelkSaveData::protectString(""), "=0TPR1UM!==");
    SeedForLayersOneOne(555);
    EXPECT_EQ(VelkSaveData::protectString("abc"), "9sGb555NtEaX1UM!==");
    EXPECT_EQ(VelkSaveData::unprotectString("=0TPR1UM!=="), "");
    EXPECT_EQ(VelkSaveData::unprotectString("9sGb555NtEaX1UM!=="), "abc");
}

TEST(SaveTextScrambleTest, ShortResultsDrawTwoNumbersAndLongOnesThree) {
    SeedForLayersOneOne(555);
    const auto before = engine::Random::GetState();
    EXPECT_EQ(VelkSaveData::protectString("").size(), 11u);
    const auto afterShort = engine::Random::GetState();
    engine::Random::SetState(before);
    engine::Random::Range(0, 1);
    engine::Random::Range(0, 1);
    EXPECT_TRUE(engine::Random::GetState() == afterShort);

    engine::Random::InitState(7);
    VelkSaveData::protectString("a longer text");
    const auto afterLong = engine::Random::GetState();
    engine::Random::InitState(7);
    for (int i = 0; i < 3; ++i) {
        engine::Random::Range(0, 1);
    }
    EXPECT_TRUE(engine::Random::GetState() == afterLong);
}

TEST(SaveTextScrambleTest, UnprotectUndoesProtectForEveryLayerCount) {
    const std::string texts[] = {
        "",
        "a",
        "abcdefghij",
        R"({"PLAYER_X":"10"})",
        "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x89 \\ \" \n",
        std::string(5000, 'x'),
    };
    for (const std::string& text : texts) {
        for (int seed = 1; seed <= 12; ++seed) {
            engine::Random::InitState(seed);
            const std::string scrambled = VelkSaveData::protectString(text);
            EXPECT_TRUE(scrambled.ends_with("!=="));
            EXPECT_EQ(VelkSaveData::unprotectString(scrambled), text) << "seed " << seed;
        }
    }
}

TEST(SaveTextScrambleTest, DamagedScrambledTextsAreRefused) {
    const std::string damaged[] = {
        "",
        "!==",
        "=0TPR1U!==",        // a Base64 layer cut short
        "=0TPR*UM!==",       // a character outside the alphabet
        "=0TPR1UM",          // no ending: its last three characters are taken as one
        "9sGb555NtEaX1UM!=", // the inserted digits shifted
        "=0TPR1Ee!==",       // the outer layer count is not a digit
    };
    for (const std::string& text : damaged) {
        EXPECT_EQ(VelkSaveData::unprotectString(text), std::nullopt) << text;
    }
}

TEST(SaveTextScrambleTest, ReverseStringReversesCharactersNotBytes) {
    EXPECT_EQ(VelkSaveData::reverseString("ab\xC3\xA9\xF0\x9F\x90\x89"), "\xF0\x9F\x90\x89\xC3\xA9"
                                                                         "ba");
    EXPECT_EQ(VelkSaveData::decode64(VelkSaveData::encode64("\xC3\xA9t\xC3\xA9")), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(VelkSaveData::decode64("/w=="), "\xEF\xBF\xBD");
    EXPECT_EQ(VelkSaveData::decode64("not base64"), std::nullopt);
}

} // namespace
