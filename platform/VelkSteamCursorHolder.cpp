// The cursor holder that start-up makes in the desktop edition.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/VelkSteam.h"
#include "services/cache/VelkCache.h"

namespace {

// Above the screens, below the developer overlays.
constexpr int kSortingOrder = 900;

} // namespace

void VelkSteam::LoadCursorSprites() {
    regularCursorSprite = VelkCache::GetPictureSprite("Desktop/CURSOR");
    battleCursorSprite = VelkCache::GetPictureSprite("Desktop/CURSOR-BATTLE");
    settingsBoxCursorSprite = VelkCache::GetPictureSprite("Desktop/CURSOR-SETTINGSBOX");
}

// Start-up order matters: ACTIVE has to be on first, or nothing is built. A second call while a
// holder is registered returns without making another canvas.
void VelkSteam::CreateCursorHolder() {
    if (!ACTIVE || instance) {
        return;
    }
    engine::Canvas& canvas = engine::Canvas::Create("VelkSteam");
    canvas.SetSortingOrder(kSortingOrder);
    canvas.SetMatchWidthOrHeight(0);
    auto* container =
        engine::GameObject::Create("CursorContainer", &canvas.transform())->AddComponent<engine::RectTransform>();
    container->SetSizeDelta({0, 0});
    engine::GameObject* picture = engine::GameObject::Create("Cursor", &container->transform());
    picture->AddComponent<engine::RectTransform>();
    auto* image = picture->AddComponent<engine::Image>();
    // The cursor lies above the screens, so its picture must not catch clicks meant for the
    // buttons underneath.
    image->SetRaycastTarget(false);
    // The component sits on the canvas and not on the container, so hiding the container between
    // placements does not stop Update and the mouse pointer logic in it.
    auto* holder = canvas.gameObject().AddComponent<VelkSteam>();
    holder->cursorContainer = engine::Ref<engine::RectTransform>(container);
    holder->cursor = engine::Ref<engine::Image>(image);
    holder->LoadCursorSprites();
    image->SetSprite(holder->regularCursorSprite);
    image->SetNativeSize();
    container->gameObject().SetActive(false);
}
