/*
 * Pins what Update2023's static getters return when a cached value is absent, of another type,
 * unreadable or out of range. Each test stores a JSON document as if an earlier run had cached it,
 * then reads it without starting the service. The caller's default replaces whatever can't be
 * used; for lists this happens entry by entry, and the default list also sets the length of the
 * result.
 */
#include "core/config/Update2023.h"
#include "tests/core/Update2023Fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
class Update2023ValuesTest : public Update2023Fixture {};
} // namespace

TEST_F(Update2023ValuesTest, ScalarGettersGiveTheCallersDefaultForAbsentOrWrongValues) {
    // Types are converted where the text allows it: the quoted "0.35" reads as a float and the
    // number 215 as a string, while "not a port" gives the default.
    CacheFromEarlierRun(R"({"system-backup-port": "not a port", "system-rebirth-bonus": "0.35",
                            "system-volleyball": false, "system-latest-version": 215})");
    EXPECT_EQ(Update2023::GetInt("system-backup-port", 18524), 18524);
    EXPECT_EQ(Update2023::GetFloat("system-rebirth-bonus", 0.2f), 0.35f);
    EXPECT_FALSE(Update2023::GetBool("system-volleyball", true));
    EXPECT_EQ(Update2023::GetString("system-latest-version", ""), "215");
    EXPECT_TRUE(Update2023::HasKey("system-volleyball"));
    EXPECT_FALSE(Update2023::HasKey("map-offset-350"));
    EXPECT_EQ(Update2023::GetInt("map-offset-350", 0), 0);
}

TEST_F(Update2023ValuesTest, ShortOrDamagedListsFallBackEntryByEntry) {
    struct Case {
        const char* remote; // JSON value of "list"; nullptr: the key is absent
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {nullptr, {9, 99, 13, 22}},
        {R"("1,2,3,4")", {1, 2, 3, 4}},
        {R"(" 1 , -2 ,+3,4")", {1, -2, 3, 4}},
        {R"("1,2")", {1, 2, 13, 22}},
        {R"("1,x,3.5,")", {1, 99, 13, 22}},
        {R"("1,,3,4")", {1, 99, 3, 4}},
        {R"("1,2,3,4,5,6")", {1, 2, 3, 4}},
        {R"("99999999999,2,3,4")", {9, 2, 3, 4}},
        {R"("")", {9, 99, 13, 22}},
        {R"(17)", {17, 99, 13, 22}},
        {R"({"a": 1})", {9, 99, 13, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote ? c.remote : "absent");
        // Each row starts from a fresh fixture, so the JSON cached for one row can't answer for
        // the next, which matters most for the row without the key.
        TearDown();
        SetUp();
        CacheFromEarlierRun(c.remote ? std::string(R"({"list": )") + c.remote + "}" : "{}");
        EXPECT_EQ(Update2023::GetIntList("list", "9,99,13,22"), c.expected);
    }
}

TEST_F(Update2023ValuesTest, RangedGettersGiveTheDefaultForValuesOutsideTheirRange) {
    CacheFromEarlierRun(R"({"port": 70000, "low": 0, "ok": 443, "bonus": -1, "huge": 1e30, "fine": 0.35,
                            "text": "12", "list": "5,-5,0,7,x"})");
    engine::LogCapture log;
    EXPECT_EQ(Update2023::GetIntInRange("port", 18524, 1, 65535), 18524);
    EXPECT_EQ(Update2023::GetIntInRange("low", 18524, 1, 65535), 18524);
    EXPECT_EQ(Update2023::GetIntInRange("ok", 18524, 1, 65535), 443);
    EXPECT_EQ(Update2023::GetIntInRange("text", 1, 1, 100), 12);
    EXPECT_EQ(Update2023::GetIntInRange("absent", 9, 1, 100), 9);
    EXPECT_FLOAT_EQ(Update2023::GetFloatInRange("bonus", 0.2f, 0.0f, 10.0f), 0.2f);
    EXPECT_FLOAT_EQ(Update2023::GetFloatInRange("huge", 0.2f, 0.0f, 10.0f), 0.2f);
    EXPECT_FLOAT_EQ(Update2023::GetFloatInRange("fine", 0.2f, 0.0f, 10.0f), 0.35f);
    // Entries 1, 2 and 4 (-5, 0 and x) are refused and take 2, 3 and 6 from the same places in the
    // default list; 5 and 7 stay.
    EXPECT_EQ(Update2023::GetIntList("list", "1,2,3,4,6", 1, 100), (std::vector<int>{5, 2, 3, 7, 6}));
    // Four scalars (port, low, bonus, huge) and three list entries warn, which makes seven. An
    // absent key takes its default silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7);
    EXPECT_TRUE(log.Contains("port: \"70000\" is not a number from 1 to 65535; 18524 is used"));
    EXPECT_TRUE(log.Contains("list entry 1"));
    EXPECT_FALSE(log.Contains("absent"));
}
