// Headless pictures of the battle's screens at the phone (1334 x 750) and tablet (1024 x 768) sizes, drawn
// by the software renderer and written as PNG files to $VELK_SCREENSHOT_DIR (default: the build folder's
// "battle-screenshots"), so they can be looked at; each test also checks that its screen drew.
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/battle/BattleFixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct Layout {
    const char* name;
    int width;
    int height;
    bool tablet;
};
constexpr Layout kLayouts[] = {{"phone", 1334, 750, false}, {"tablet", 1024, 768, true}};

class BattleScreenshotTest : public BattleFixture, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam().width, GetParam().height);
        engine::Graphics::SetRenderer(renderer.get());
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        engine::Screen::SetSize(1334, 750, false);
        BattleFixture::TearDown();
    }

    // Draws the current frame and writes it as "<screen>-<layout>.png"; true when the frame drew something.
    bool Shoot(const std::string& screen) {
        engine::Graphics::RenderFrame();
        const char* dir = std::getenv("VELK_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir && *dir ? dir : std::string(VELK_BINARY_DIR) + "/battle-screenshots";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (screen + "-" + GetParam().name + ".png")).string();
        EXPECT_TRUE(engine::Graphics::CaptureScreenshot(file)) << file;
        return engine::Graphics::LastFrame().Records().size() > 20;
    }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(BattleScreenshotTest, OpenedWildBattle) {
    SetParty({MakeUnit("GNOB", 12), MakeUnit("PLATYFOO", 9)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    OpenBattle(false, GetParam().tablet);
    RunSeconds(2.0f);
    EXPECT_TRUE(Shoot("battle-opened"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, BattleScreenshotTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
