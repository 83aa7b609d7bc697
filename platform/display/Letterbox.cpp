#include "platform/display/Letterbox.h"

#include "engine/core/GameObject.h"
#include "engine/input/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "platform/display/DeviceModelList.h"
#include "platform/display/DisplayDevice.h"

#include <algorithm>

namespace {

bool ScreenIsAboutTwoByOne() {
    return Letterbox::IsAboutTwoByOne(engine::Screen::width(), engine::Screen::height());
}

} // namespace

bool Letterbox::IsAboutTwoByOne(int width, int height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    return ratio > 1.9f && ratio < 2.1f;
}

engine::GameObject& Letterbox::Build() {
    engine::Canvas& canvas = engine::Canvas::Create("Letterbox");
    canvas.SetMatchWidthOrHeight(1);
    canvas.SetSortingOrder(900);
    const float height = engine::Canvas::kReferenceResolution.y;
    const float width = height * static_cast<float>(engine::Screen::width()) /
                        static_cast<float>(std::max(1, engine::Screen::height()));
    const float bar = std::max(0.0f, (width - height * 16.0f / 9.0f) / 2.0f);
    for (const float side : {0.0f, 1.0f}) {
        engine::Image& image = engine::UiBuilder::Panel(side == 0 ? "Left" : "Right", canvas.transform(), {}, {},
                                                        engine::Color{0, 0, 0, 1});
        image.SetRaycastTarget(false);
        engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
        rect->SetAnchors({side, 0}, {side, 1});
        rect->SetPivot({side, 0.5f});
        rect->SetSizeDelta({bar, 0});
        rect->SetAnchoredPosition({0, 0});
    }
    canvas.gameObject().AddComponent<KeepLetterBoxer>();
    return canvas.gameObject();
}

std::optional<std::string> Letterbox::DeviceMatches(const char* key) {
    return DeviceModelList::Match(DisplayDevice::RemoteString(key, "null"), engine::DeviceInfo::deviceModel());
}

void KeepLetterBoxer::Start() {
    bool keep = false;
    if (DisplayDevice::Android()) {
        keep = ScreenIsAboutTwoByOne() ? !Letterbox::DeviceMatches(Letterbox::kIgnoreListKey)
                                       : Letterbox::DeviceMatches(Letterbox::kLetterboxListKey).has_value();
    }
    if (keep) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    } else {
        engine::GameObject::Destroy(&gameObject());
    }
}

void Letterboxer::Start() {
    if (!DisplayDevice::Android()) {
        return;
    }
    bool letterbox = false;
    if (ScreenIsAboutTwoByOne()) {
        if (const std::optional<std::string> ignored = Letterbox::DeviceMatches(Letterbox::kIgnoreListKey)) {
            engine::Log::Info("ouch " + *ignored);
            return;
        }
        letterbox = true;
    } else {
        letterbox = Letterbox::DeviceMatches(Letterbox::kLetterboxListKey).has_value();
    }
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && letterbox) {
        canvas->SetMatchWidthOrHeight(1);
    }
}
