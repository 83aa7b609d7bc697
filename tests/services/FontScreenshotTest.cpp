// A scene with one bitmap-font label in each of the six languages, drawn headless from the generated
// sheet and saved as build/<preset>/screenshots/bitmap-font-languages.png for a person to look at.
#include "engine/codec/Utf8.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "services/fonts/BMLabel.h"
#include "services/text/GameStrings.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/storage/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// One path serves twice: the sheet texture is loaded from it and each label takes it as its font
// file.
constexpr const char* kFont = "Velk/PROJECT/resources/fonts/battle";

TEST(FontScreenshotTest, ALabelInEachLanguageDrawsEveryCharacterFromTheGeneratedSheet) {
    TempFolder data;
    engine::DataFolder::Set(data.path());
    // Two roots are set because the sheet is a build product: without the generated folder the
    // load below finds no texture and the test stops there.
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    engine::test::RenderFixture scene(1334, 750);
    engine::Camera& camera = scene.AddPixelCamera();
    camera.SetBackgroundColor(engine::Color::FromBytes(24, 32, 56));
    const auto sheet = engine::Texture::Load(kFont, engine::FilterMode::Point);
    ASSERT_TRUE(sheet) << "build the generated_assets target";

    // Indexed by the language's place in kLanguages, so there must be at least as many colours as
    // languages.
    const engine::Color colours[] = {engine::Color::White(),
                                     engine::Color::FromBytes(255, 220, 90),
                                     engine::Color::FromBytes(140, 220, 255),
                                     engine::Color::FromBytes(160, 255, 150),
                                     engine::Color::FromBytes(255, 160, 160),
                                     engine::Color::FromBytes(220, 180, 255)};
    std::vector<BMLabel*> labels;
    std::vector<std::size_t> visible;
    for (std::size_t i = 0; i < GameStrings::kLanguages.size(); ++i) {
        GameStrings::SetupLanguage(std::string(GameStrings::kLanguages[i]));
        const std::string text = GameStrings::Get("ui/language", static_cast<int>(i) + 2) + ": " +
                                 GameStrings::Get("ui/language", 1) + " 0123456789";
        engine::GameObject* object = engine::GameObject::Create("Label " + std::string(GameStrings::kLanguages[i]));
        // Rows are 95 apart from y = 240 downwards, so the sixth label sits at 240 - 475 = -235.
        object->transform().SetLocalPosition({-560.0f, 240.0f - 95.0f * static_cast<float>(i), 0.0f});
        auto* label = object->AddComponent<BMLabel>();
        label->fontFile = kFont;
        label->bitmapFile = engine::Sprite::Create(sheet, {0.0f, 0.0f});
        label->text = text;
        label->color = colours[i];
        labels.push_back(label);
        std::size_t count = 0;
        // Counts code points, not bytes, since a Korean or Chinese character takes several bytes
        // in UTF-8 but is one picture. Spaces are left out because they get no sprite.
        for (const char32_t c : engine::Utf8::Decode(text)) {
            count += c == U' ' ? 0 : 1;
        }
        visible.push_back(count);
    }
    // Has to exist before the frames run, or a complaint about a character absent from the font
    // would go unseen.
    engine::LogCapture log;
    scene.Frame();
    const engine::DrawList& frame = scene.Frame();
    EXPECT_FALSE(log.Contains("FontCharacter not found"));

    std::size_t drawn = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::size_t withPicture = 0;
        // The label may hold objects without a sprite, so the pictures are counted rather than the
        // objects.
        for (const auto& object : labels[i]->sprites) {
            withPicture += object->GetComponent<engine::SpriteRenderer>()->sprite() ? 1 : 0;
        }
        EXPECT_EQ(withPicture, visible[i]) << GameStrings::kLanguages[i];
        drawn += withPicture;
    }
    // One draw record for each visible character, and nothing else in the scene draws. A character
    // that was built but not drawn shows up here.
    EXPECT_EQ(frame.Records().size(), drawn);

    const std::filesystem::path file = std::filesystem::path(VELK_BINARY_DIR) / "screenshots/bitmap-font-languages.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::Graphics::CaptureScreenshot(file.string()));
    // This checks only that a file of some size was written; whether the glyphs look right is left
    // to the person who opens it.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

} // namespace
