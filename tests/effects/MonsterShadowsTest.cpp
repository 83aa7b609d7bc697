/*
 * Checks that a shadow size written for a listed or a new species, whatever the case or padding of
 * the name, is read back until Load restores 0.5.
 */
#include "effects/tables/MonsterShadows.h"

#include <gtest/gtest.h>

namespace {

TEST(MonsterShadowsTest, WrittenSizeHoldsUntilTheNextLoad) {
    MonsterShadows::Load();
    EXPECT_EQ(MonsterShadows::Get("FONA"), 0.5f);
    EXPECT_EQ(MonsterShadows::Get("NEWCOMER"), 0.5f);

    MonsterShadows::Write(" fona ", 0.8f);
    MonsterShadows::Write("newcomer", 0.3f);
    EXPECT_EQ(MonsterShadows::Get("FONA"), 0.8f);
    EXPECT_EQ(MonsterShadows::Get("Newcomer"), 0.3f);

    MonsterShadows::Load();
    EXPECT_EQ(MonsterShadows::Get("FONA"), 0.5f);
    EXPECT_EQ(MonsterShadows::Get("NEWCOMER"), 0.5f);
}

} // namespace
