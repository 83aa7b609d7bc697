/*
 * Builds the widget trees of the item screens and later updates, scrolls and animates them. The
 * builders hang nodes under a given parent and return the part its caller goes on working with;
 * the other helpers find parts by name or handle and skip those that are absent. Nothing is stored
 * here: what lasts is in the scene tree, in the caller's tween ids and in the closures given to
 * buttons and tweens. Names given while building, such as "Canvas", are the keys of later lookups.
 */
#include "menus/ItemScreenUi.h"

#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "effects/decorations/ElasticUI.h"
#include "engine/core/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTweens.h"
#include "menus/EditionPictures.h"
#include "platform/display/Letterbox.h"
#include "platform/premium/VelkPremium.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "services/util/XQExtensions.h"

#include <algorithm>
#include <vector>

namespace ItemScreenUi {

using engine::UiBuilder::Label;
using engine::UiBuilder::Panel;

float ExitRow(float half, float height) {
    const float bottom = -half + 50;
    const float noticeBottom = GameSavedContainer::kBoxPosition.y - GameSavedContainer::kBoxSize.y / 2;
    // Heights are measured from the middle of the screen and `bottom` is the button's centre. With
    // half 375 and height 60 the centre is -325 and the top edge -295, which must not rise above
    // the notice's lower edge.
    if (bottom + height / 2 <= noticeBottom) {
        return bottom;
    }
    constexpr float kGap = 6;
    // Here `half` no longer counts: the button's lower edge sits kGap above the notice's upper
    // edge.
    return GameSavedContainer::kBoxPosition.y + GameSavedContainer::kBoxSize.y / 2 + kGap + height / 2;
}

engine::Transform& ScreenCanvas(engine::GameObject& root, int sortingOrder, float half, const std::string& background) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    root.AddComponent<Letterboxer>();
    engine::RectTransform& canvas = engine::UiBuilder::Node("Canvas", root.transform(), {}, {1334, half * 2});
    canvas.gameObject().AddComponent<engine::CanvasGroup>();
    // The extra 40 units let the picture reach 20 past the canvas at top and bottom, 790 high on a
    // 750 canvas.
    Picture("Background", canvas.transform(), {}, {1334, half * 2 + 40}, background);
    return canvas.transform();
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& picture) {
    engine::Image& image = Panel(name, parent, position, size, engine::Color::White());
    image.SetSprite(VelkCache::GetPictureSprite(picture));
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                   engine::Color inside) {
    engine::Image& edge = Panel(name, parent, position, size, kEdge);
    // Eight units less on each axis leave a frame 4 wide on every side. The inner panel ignores
    // the pointer so that presses reach the frame, where Wallet puts its button.
    Panel("Inside", edge.transform(), {}, {size.x - 8, size.y - 8}, inside).SetRaycastTarget(false);
    return edge;
}

engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, const std::string& id, int line,
                              int fontSize) {
    engine::Image& face = Panel(name, parent, position, size, color);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&face);
    // The caption is looked up once, while building; a later change of text has to go through the
    // label.
    Label("Label", face.transform(), {}, size, GameStrings::Get(id, line), fontSize);
    return *button;
}

engine::Image& Display(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::Image& image = Panel(name, parent, position, size, engine::Color::White());
    image.SetRaycastTarget(false);
    return image;
}

ScrollList MakeScrollList(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Vector2 cell, int columns, engine::Vector2 spacing) {
    ScrollList list = MakeScrollList(name, parent, position, size);
    auto* grid = list.content->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, columns);
    // The grid sets the content's size from its cells, so callers only add or remove children.
    grid->SetResizeToContent(true);
    return list;
}

ScrollList MakeScrollList(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size) {
    engine::RectTransform& view = engine::UiBuilder::Node(name, parent, position, size);
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    engine::RectTransform& viewport = engine::UiBuilder::Node("Viewport", view.transform(), {}, size);
    viewport.SetPivot({0.5f, 1});
    // The pivot is now the top edge, so the viewport is raised by half its height to cover the
    // view again: at height 400 it runs from 200 down to -200.
    viewport.SetAnchoredPosition({0, size.y / 2});
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = engine::UiBuilder::Node("Content", viewport.transform(), {}, {size.x, size.y});
    // Anchored and pivoted at its top, the content grows downwards and rests at y 0; ScrollToShow
    // relies on that zero as the start of the list.
    content.SetAnchor({0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    scroll->SetViewport(&viewport);
    scroll->SetContent(&content);
    return {scroll, &content};
}

void SetLabel(engine::GameObject& root, std::string_view name, const std::string& text) {
    if (auto* label = Child<engine::Text>(root, name)) {
        label->SetText(text);
    }
}

void SetPicture(engine::GameObject& root, std::string_view name, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* image = Child<engine::Image>(root, name)) {
        BattleScreens::ShowSprite(*image, sprite);
    }
}

void SetDatabasePicture(engine::GameObject& root, std::string_view name, const std::string& species) {
    if (auto* image = Child<engine::Image>(root, name)) {
        BattleScreens::ShowSprite(*image, VelkCache::GetDatabaseFrameSprite(species));
        // The scale is set outright, not multiplied, so showing one species after another does not
        // shrink the image further.
        const float scale = EditionPictures::DatabaseScale();
        image->transform().SetLocalScale({scale, scale, 1});
    }
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    // Reads the object's own flag only; a hidden parent does not change the answer. An empty
    // handle counts as not shown.
    return object && object->activeSelf();
}

void MoveBy(const engine::Ref<engine::GameObject>& part, float x, float y) {
    if (part) {
        // The shift adds to the present place, so calling twice moves the part twice.
        const engine::Vector3 at = part->transform().localPosition();
        part->transform().SetLocalPosition({at.x + x, at.y + y, at.z});
    }
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

std::string WithValue(std::string text, const std::string& value) {
    // Only the first "XXX" is replaced, and a text without one comes back unchanged: "Buy XXX?"
    // with "5" gives "Buy 5?".
    const std::size_t at = text.find("XXX");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

void DestroyChildren(engine::GameObject& parent, int keep) {
    // The children are gathered before any is destroyed, so the indices cannot shift during the
    // walk. `keep` must not be negative; at or above the child count nothing is destroyed.
    std::vector<engine::GameObject*> children;
    for (int i = keep; i < parent.transform().childCount(); ++i) {
        children.push_back(&parent.transform().GetChild(i)->gameObject());
    }
    for (engine::GameObject* child : children) {
        engine::GameObject::Destroy(child);
    }
}

void ScrollToShow(engine::ScrollRect& scroll, engine::GameObject& slot, float offset) {
    auto* rect = slot.GetComponent<engine::RectTransform>();
    if (!rect || !scroll.content()) {
        return;
    }
    const float y = XQExtensions::GetSnapToPositionToBringChildIntoView(scroll, *rect).second;
    engine::Transform& content = scroll.content()->transform();
    const engine::Vector3 at = content.localPosition();
    // Only the top is clamped here: a snap of -30 with offset 10 gives 0, while 120 with offset
    // -20 gives 100.
    content.SetLocalPosition({at.x, std::max(0.0f, y + offset), at.z});
}

void Bounce(engine::Transform& cursor, float distance, const engine::TweenId& id) {
    // Two running bounces would both add their relative moves to the same cursor, so the old one
    // goes first.
    engine::Tweens::Kill(id);
    auto bounce = engine::Tweens::NewSequence();
    bounce->SetTarget(cursor, &cursor.gameObject());
    bounce->SetId(id);
    // The two moves cancel out, so each loop ends where it began: from x 50 with distance 10 the
    // cursor goes to 60 and back to 50.
    bounce->Append(engine::TransformTweens::LocalMoveX(cursor, distance, 0.7f, true)->SetRelative());
    bounce->Append(engine::TransformTweens::LocalMoveX(cursor, -distance, 0.7f, true)->SetRelative());
    bounce->SetLoops(engine::Tween::kEndless);
}

void PlaceCursor(engine::GameObject& cursor, engine::GameObject& target, engine::Vector3 position, float distance,
                 const engine::TweenId& id) {
    // The old bounce is stopped before the cursor is moved, and the new one starts only after
    // position and scale are set, because its moves are relative to wherever the cursor stands.
    engine::Tweens::Kill(id);
    cursor.transform().SetParent(&target.transform(), false);
    cursor.SetActive(true);
    cursor.transform().SetLocalPosition(position);
    cursor.transform().SetLocalScale({1, 1, 1});
    Bounce(cursor.transform(), distance, id);
}

void PopOpen(engine::GameObject& box, std::string_view window, float scale) {
    box.SetActive(true);
    engine::GameObject* inner = BattleScreens::FindObject(box, window);
    if (!inner) {
        return;
    }
    // Resetting to zero makes each opening grow from nothing, whatever scale the window had
    // before. The growth itself comes from the window's ElasticUI.
    inner->transform().SetLocalScale({0, 0, 0});
    if (auto* elastic = inner->GetComponent<ElasticUI>()) {
        (void)elastic->PopOut(0, scale);
    }
}

void PopClose(engine::GameObject& box, std::function<void()> then, std::string_view window) {
    engine::GameObject* inner = BattleScreens::FindObject(box, window);
    auto* elastic = inner ? inner->GetComponent<ElasticUI>() : nullptr;
    // The closing animation may outlast the box, so the closure holds a handle and tests it;
    // `then` runs even if the box is gone.
    const engine::Ref<engine::GameObject> handle(&box);
    auto close = [handle, then = std::move(then)] {
        if (handle) {
            // The box is hidden before `then` runs, so `then` may open it again without being
            // undone.
            handle->SetActive(false);
        }
        if (then) {
            then();
        }
    };
    // With no window or no ElasticUI there is nothing to wait for: the box closes and `then` runs
    // before this call returns.
    if (!elastic) {
        close();
        return;
    }
    elastic->PopIn(0)->OnComplete(close);
}

engine::Text& Wallet(engine::Transform& parent, engine::Vector2 position, float width, std::function<void()> press) {
    engine::Image& wallet = Box("Wallet", parent, position, {width, 70}, engine::Color::FromBytes(20, 20, 30));
    wallet.gameObject().AddComponent<engine::Button>()->onClick().AddListener(std::move(press));
    // At width 220 the coin is centred at -75 and ends at -53, while the label runs from -45 to
    // 95, so the two do not overlap.
    Picture("Coin", wallet.transform(), {-width / 2 + 35, 0}, {44, 44}, "ItemScreens/Coin");
    return Label("WalletLabel", wallet.transform(), {25, 0}, {width - 80, 60}, "", 30, kGold,
                 engine::TextAnchor::MiddleRight);
}

void RegisterTemplates(const std::string& path, void (*build)(engine::GameObject& root, bool tablet)) {
    engine::Templates::Register(path, [build](engine::GameObject& root) { build(root, false); });
    // OpenPremiumStore appends this same suffix when it picks a tablet template, so the two must
    // stay alike.
    engine::Templates::Register(path + "-IPAD", [build](engine::GameObject& root) { build(root, true); });
}

VelkPremium* OpenPremiumStore() {
    const std::string path = std::string(VelkPremium::kTemplate) + (VelkSaveData::RunningIPad() ? "-IPAD" : "");
    engine::GameObject* store = engine::Templates::Instantiate(path);
    if (!store) {
        return nullptr;
    }
    auto* premium = store->GetComponent<VelkPremium>();
    if (premium) {
        premium->modalScene = true;
    }
    // The fade needs a child "Canvas" with a CanvasGroup, the shape ScreenCanvas builds; without
    // them the store appears at once, unfaded.
    engine::Transform* canvas = store->transform().Find("Canvas");
    auto* group = canvas ? canvas->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) {
        group->SetAlpha(0);
        engine::UiTweens::GroupAlpha(*group, 1, 0.5f);
    }
    // This is also null when the store's root has no VelkPremium, so the result must be tested
    // before use.
    return premium;
}

} // namespace ItemScreenUi
