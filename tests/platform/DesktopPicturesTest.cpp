// The desktop edition's "-hd" picture folders: every screen that asks for them finds as many pictures as
// the phone edition does (skill effects, capture trap, battle monsters and backgrounds, database frames).
#include "services/cache/VelkCache.h"
#include "services/util/ServiceHooks.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"

#include <gtest/gtest.h>

namespace {

class DesktopPicturesTest : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    void SetUp() override {
        HeadlessFixture::SetUp();
        ServiceHooks::desktopEdition = Edition::IsDesktop;
    }
    void TearDown() override {
        edition.Select(false);
        ServiceHooks::desktopEdition = [] { return false; };
        VelkCache::ClearAll();
        HeadlessFixture::TearDown();
    }

    // Asks the same as both editions and answers (phone, desktop).
    template <class Load> auto BothEditions(Load load) {
        edition.Select(false);
        VelkCache::ClearAll();
        auto phone = load(false);
        edition.Select(true);
        VelkCache::ClearAll();
        auto desktop = load(true);
        return std::pair{phone, desktop};
    }
};

TEST_F(DesktopPicturesTest, EveryHdFolderHoldsWhatItsPhoneFolderHolds) {
    for (const char* effect : {"IMPACT", "ARCANE_BLAST", "TELEPORT"}) {
        const auto [phone, desktop] = BothEditions([effect](bool hd) {
            return VelkCache::GetFrameAnimationSprites(std::string(hd ? "ANIMATIONS-hd/" : "ANIMATIONS/") + effect, 0,
                                                       0.5f, 0.5f)
                ->size();
        });
        EXPECT_GT(phone, 0u) << effect;
        EXPECT_EQ(desktop, phone) << effect;
    }
    const auto [phoneTrap, desktopTrap] = BothEditions([](bool hd) {
        return VelkCache::GetGFXSprites(std::string("ZARNTRAP_SILVER") + (hd ? "-hd" : ""))->size();
    });
    EXPECT_GT(phoneTrap, 0u);
    EXPECT_EQ(desktopTrap, phoneTrap);
    const auto [phoneIdle, desktopIdle] =
        BothEditions([](bool) { return VelkCache::GetMonsterFrames("ACCA")->at("IDLE")->size(); });
    EXPECT_GT(phoneIdle, 0u);
    EXPECT_EQ(desktopIdle, phoneIdle);
    const auto [phoneGround, desktopGround] =
        BothEditions([](bool) { return VelkCache::GetBackgroundSprites("cave") != nullptr; });
    EXPECT_TRUE(phoneGround);
    EXPECT_TRUE(desktopGround);
    const auto [phoneFrame, desktopFrame] =
        BothEditions([](bool) { return VelkCache::GetDatabaseFrameSprite("ACCA") != nullptr; });
    EXPECT_TRUE(phoneFrame);
    EXPECT_TRUE(desktopFrame);
}

} // namespace
