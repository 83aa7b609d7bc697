// Building blocks the item screens (shop, storage box, backpack) share: pictures, framed boxes, captioned
// buttons, the bouncing cursors, the elastic confirmation boxes and the diamond store over a screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class VelkPremium;

namespace ItemScreenUi {

inline const engine::Color kPanel = engine::Color::FromBytes(22, 30, 52, 240);
inline const engine::Color kEdge = engine::Color::FromBytes(232, 196, 96);
inline const engine::Color kGo = engine::Color::FromBytes(46, 132, 78);
inline const engine::Color kStop = engine::Color::FromBytes(160, 52, 52);
inline const engine::Color kPlain = engine::Color::FromBytes(58, 84, 150);
inline const engine::Color kGold = engine::Color::FromBytes(255, 192, 0);
// The tint of a monster that cannot leave storage on this map.
inline const engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};

// Half the height of an item screen: the tablet's canvas is 1000 units high at the phone's width.
inline float HalfHeight(bool tablet) {
    return tablet ? 500.0f : 375.0f;
}
// The height of an item screen's EXIT of `height` in the lower right: near the bottom edge, or, where that
// edge is so near that the game-saved notice would cover it, just above the notice.
float ExitRow(float half, float height);
// The root of an item screen: its own canvas at `sortingOrder` and the child "Canvas" (with the group alpha
// the map fades) holding the background picture; the child is returned.
engine::Transform& ScreenCanvas(engine::GameObject& root, int sortingOrder, float half, const std::string& background);

// A picture of the resource folder "pictures" that does not catch the pointer.
engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& picture);
// A panel inside a gold frame; the inner panel is the child "Inside".
engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                   engine::Color inside = kPanel);
// A coloured button with a caption of text `id` line `line`.
engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, const std::string& id, int line,
                              int fontSize = 28);
// An image that does not catch the pointer, for pictures filled in later.
engine::Image& Display(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size);

// A vertical scroll view at `position` whose content (returned) lays its children out in `columns` columns
// of `cell`, from the top; the content grows with its children.
struct ScrollList {
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};
ScrollList MakeScrollList(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Vector2 cell, int columns, engine::Vector2 spacing);
// The same scroll view whose content places nothing itself: its owner places the children and sizes it.
ScrollList MakeScrollList(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size);

// The component of the first object named `name` below `root`; null when there is none.
template <class T> T* Child(engine::GameObject& root, std::string_view name);
void SetLabel(engine::GameObject& root, std::string_view name, const std::string& text);
// Shows `sprite` at its native size on the image named `name`.
void SetPicture(engine::GameObject& root, std::string_view name, const std::shared_ptr<engine::Sprite>& sprite);
// Shows the database picture of `species` (upper case) on the image named `name`; the desktop edition's
// pictures are drawn larger, so there it is scaled to 0.65.
void SetDatabasePicture(engine::GameObject& root, std::string_view name, const std::string& species);

bool Shown(const engine::Ref<engine::GameObject>& object);
void MoveBy(const engine::Ref<engine::GameObject>& part, float x, float y);
void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
// `text` with its "XXX" replaced by `value`.
std::string WithValue(std::string text, const std::string& value);
// Destroys the children of `parent` from index `keep` on.
void DestroyChildren(engine::GameObject& parent, int keep);
// Scrolls the list so that `slot` comes into view: the content's y := max(0, the snap position's y + `offset`).
void ScrollToShow(engine::ScrollRect& scroll, engine::GameObject& slot, float offset);

// The endless bounce of a selection cursor under `id`: `distance` along local x in 0.7 s and back in 0.7 s,
// relative, in whole units. Running bounces of that id are killed first.
void Bounce(engine::Transform& cursor, float distance, const engine::TweenId& id);
// Parents `cursor` to `target` at `position`, scale 1, shown, and bounces it.
void PlaceCursor(engine::GameObject& cursor, engine::GameObject& target, engine::Vector3 position, float distance,
                 const engine::TweenId& id);

// Shows a confirmation box and pops its "BlackWindow" (or `window`) out from scale 0.
void PopOpen(engine::GameObject& box, std::string_view window = "BlackWindow", float scale = 1);
// Pops the box's window in, then hides the box and runs `then`.
void PopClose(engine::GameObject& box, std::function<void()> then, std::string_view window = "BlackWindow");

// The coin wallet: a framed button at `position` calling `press`, with its coin and the label returned.
engine::Text& Wallet(engine::Transform& parent, engine::Vector2 position, float width, std::function<void()> press);

// The same, calling `press` on `screen` while it lives.
template <class Screen>
engine::Text& Wallet(engine::Transform& parent, engine::Vector2 position, float width, Screen& screen,
                     void (Screen::*press)()) {
    return Wallet(parent, position, width, [handle = engine::Ref<Screen>(&screen), press] {
        if (handle) {
            (handle.get()->*press)();
        }
    });
}

// Registers the template `path` built by `build(root, false)` and its tablet twin "-IPAD" by `build(root, true)`.
void RegisterTemplates(const std::string& path, void (*build)(engine::GameObject& root, bool tablet));

template <class T> engine::Ref<T> RefTo(T& object) {
    return engine::Ref<T>(&object);
}

// The diamond store over the calling screen: removed on its exit, without a call to the map. Null when its
// template is missing.
VelkPremium* OpenPremiumStore();

} // namespace ItemScreenUi

#include "battle/BattleScreens.h"

template <class T> T* ItemScreenUi::Child(engine::GameObject& root, std::string_view name) {
    return BattleScreens::Find<T>(root, name);
}
