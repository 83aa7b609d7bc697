// The letterbox of Android phones whose displays are about 2:1 (1.9 < width / height < 2.1), and of the
// models that the remote lists add or take away.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string>

namespace Letterbox {

inline constexpr const char* kLetterboxListKey = "system-android-letterbox";
inline constexpr const char* kIgnoreListKey = "system-android-ignore-letterbox";

bool IsAboutTwoByOne(int width, int height);
// The remote list under `key` ("null" when never fetched) against the running device's model.
std::optional<std::string> DeviceMatches(const char* key);
// Whether the letterbox applies to this device and screen; `ignoredBy` (when given) gets the element of the
// ignore list that took it away from a 2:1 screen.
bool Applies(std::optional<std::string>* ignoredBy = nullptr);
// Where the letterbox applies, narrows `view` (a rectangle stretched over a canvas that matches the screen's
// height) to the 16:9 middle between the bars, so what is anchored to its corners stays in the picture.
void FitToView(engine::RectTransform& view);

// The letterbox: a canvas above every screen with black bars at the sides that leave a 16:9 view in the
// middle, carrying KeepLetterBoxer (so it stays only where the letterbox applies).
engine::GameObject& Build();

} // namespace Letterbox

// On the object that draws the letterbox bars: keeps it for the run where the letterbox applies and
// removes it everywhere else.
class KeepLetterBoxer : public engine::Behaviour<KeepLetterBoxer> {
public:
    void Start() override;
};

// On a canvas: where the letterbox applies, the canvas matches the screen's height.
class Letterboxer : public engine::Behaviour<Letterboxer> {
public:
    void Start() override;
};
