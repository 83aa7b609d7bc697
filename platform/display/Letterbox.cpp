/*
 * Decides whether a device gets side bars and adapts canvases and views to them. Applies() is the
 * common test, built on the screen ratio and the remote model lists; FitToView, KeepLetterBoxer
 * and Letterboxer all ask it. Build makes the bars without asking and leaves it to
 * KeepLetterBoxer's Start to keep or destroy them. Build and FitToView share ViewWidth, so the
 * narrowed view ends where the bars begin.
 */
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
#include <utility>

namespace {

bool ScreenIsAboutTwoByOne() {
    return Letterbox::IsAboutTwoByOne(engine::Screen::width(), engine::Screen::height());
}

// The width of the 16:9 view between the bars, on a canvas as tall as the reference height.
float ViewWidth() {
    return engine::Canvas::kReferenceResolution.y * 16.0f / 9.0f;
}

} // namespace

bool Letterbox::IsAboutTwoByOne(int width, int height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // Both bounds are exclusive: 2160x1080 gives 2.0 and passes, while 1920x1080 (1.78) and
    // 2340x1080 (2.17) do not.
    return ratio > 1.9f && ratio < 2.1f;
}

engine::GameObject& Letterbox::Build() {
    engine::Canvas& canvas = engine::Canvas::Create("Letterbox");
    canvas.SetMatchWidthOrHeight(1);
    canvas.SetSortingOrder(900);
    const float height = engine::Canvas::kReferenceResolution.y;
    const float width = height * static_cast<float>(engine::Screen::width()) /
                        static_cast<float>(std::max(1, engine::Screen::height()));
    // On a 2:1 screen the canvas is 2 x height wide and the view 16/9 x height, which leaves
    // height / 9 per bar. A listed model narrower than 16:9 would come out negative and gets bars
    // of width 0.
    const float bar = std::max(0.0f, (width - ViewWidth()) / 2.0f);
    for (const float side : {0.0f, 1.0f}) {
        engine::Image& image = engine::UiBuilder::Panel(side == 0 ? "Left" : "Right", canvas.transform(), {}, {},
                                                        engine::Color{0, 0, 0, 1});
        image.SetRaycastTarget(false);
        engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
        // `side` is both anchor and pivot, so each bar sits on its own edge and grows inwards;
        // with anchors stretched from 0 to 1, the 0 in the size delta means full height.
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

bool Letterbox::Applies(std::optional<std::string>* ignoredBy) {
    if (!DisplayDevice::Android()) {
        return false;
    }
    if (ScreenIsAboutTwoByOne()) {
        // On a 2:1 screen only the ignore list counts; the letterbox list is consulted for the
        // other ratios.
        std::optional<std::string> ignored = DeviceMatches(kIgnoreListKey);
        const bool applies = !ignored;
        if (ignoredBy) {
            *ignoredBy = std::move(ignored);
        }
        return applies;
    }
    return DeviceMatches(kLetterboxListKey).has_value();
}

void Letterbox::FitToView(engine::RectTransform& view) {
    if (!Applies()) {
        return;
    }
    view.SetAnchors({0.5f, 0}, {0.5f, 1});
    view.SetPivot({0.5f, 0.5f});
    view.SetSizeDelta({ViewWidth(), 0});
    view.SetAnchoredPosition({0, 0});
}

void KeepLetterBoxer::Start() {
    if (Letterbox::Applies()) {
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    } else {
        engine::GameObject::Destroy(&gameObject());
    }
}

void Letterboxer::Start() {
    std::optional<std::string> ignored;
    const bool letterbox = Letterbox::Applies(&ignored);
    // `ignored` is filled only where Applies() answered false, so this return skips no canvas that
    // needed matching.
    if (ignored) {
        engine::Log::Info("ouch " + *ignored);
        return;
    }
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && letterbox) {
        canvas->SetMatchWidthOrHeight(1);
    }
}
