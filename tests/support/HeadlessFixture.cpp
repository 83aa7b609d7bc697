#include "tests/support/HeadlessFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <stdlib.h>

void HeadlessFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot create a temporary data folder";
    dataFolder_ = pattern;
    engine::DataFolder::Set(dataFolder_);
    // Indexing the content pack once per process is enough: tests do not change it. Tests that lay roots
    // of their own over it set the roots again, and then its files are not walked again.
    static const bool indexed = [] {
        engine::Resources::SetUnchanging({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        return true;
    }();
    (void)indexed;
    // Stepped frames take no time of their own: a save's answer comes in the frame after it however slow the disk.
    engine::BackgroundWrites::SetWaitEveryFrame(true);
    engine::Application::Start(backend_);
}

void HeadlessFixture::TearDown() {
    engine::Application::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void HeadlessFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Application::Step();
    }
}

void HeadlessFixture::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
    RunFrames(1);
}

void HeadlessFixture::LoadScene(const std::string& name, engine::SceneManager::Builder builder) {
    engine::SceneManager::RegisterScene(name, std::move(builder));
    LoadScene(name);
}

int HeadlessFixture::frame() const {
    return engine::Time::frameCount();
}

void HeadlessFixture::TapElement(const engine::Component& element) {
    engine::Canvas::ForceUpdateCanvases();
    const auto* rect = element.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << element.gameObject().name() << " is not on a canvas";
    const float height = static_cast<float>(engine::Screen::height());
    const engine::ScreenQuad quad = rect->Quad(height);
    // The quad is in renderer pixels from the top-left; the pointer is in screen points from the bottom-left.
    const engine::Vector2 middle{quad.origin.x + quad.size.x / 2.0f, height - (quad.origin.y + quad.size.y / 2.0f)};
    input().Tap(frame() + 1, middle);
    RunFrames(2);
}
