// Building blocks of the older menu screens' templates: their panels on the menu layer, a backdrop that
// takes the touches meant for what lies under a screen, labelled buttons, the party-slot column, the info
// panel, question boxes and the scrolling picture grid.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "legacy/screens/MenuInfoPanel.h"
#include "legacy/screens/MenuPartySlots.h"

#include <string>

namespace MenuTemplatePieces {

inline constexpr float kWidth = 1334.0f;
inline constexpr float kHeight = 750.0f;
inline constexpr int kDeviceDepth = 300;
inline constexpr int kScreenDepth = 400;
inline constexpr int kInfoDepth = 450;
inline constexpr int kBoxDepth = 500;
inline constexpr int kNoticeDepth = 550;

// A panel on `layer` at `depth`.
engine::WidgetPanel& Panel(engine::GameObject& object, int depth, int layer);
// A child object with its own panel.
engine::GameObject& PanelChild(const std::string& name, engine::Transform& parent, engine::Vector3 at, int depth,
                               int layer);
// A picture over `size` that takes every touch on it.
engine::WidgetSprite& Backdrop(engine::Transform& parent, engine::Vector2 size, const char* picture);
// A button with a centred caption.
engine::WidgetButton& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                                    engine::Vector2 size, const char* picture, const std::string& caption,
                                    engine::WidgetLabel** label = nullptr);
// A caption label on the left and a value label to its right; the value is returned.
engine::WidgetLabel& Field(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                           const std::string& caption, float valueWidth = 240.0f);

// Six party slots in a column at `x`, with the hand, filled into `slots`.
void PartyColumn(engine::Transform& parent, float x, MenuPartySlots& slots);
// The info panel (hidden); the unit panel has level, experience and skills, the database panel a
// description.
MenuInfoPanel& InfoPanel(engine::Transform& parent, int layer, bool unitPanel);

// A hidden box with a text and yes and no buttons bound to `yes` and `no` of `screen`.
struct Question {
    engine::GameObject* root = nullptr;
    engine::WidgetLabel* label = nullptr;
    engine::WidgetLabel* yesLabel = nullptr;
    engine::WidgetLabel* noLabel = nullptr;
};
template <class T>
Question QuestionBox(const std::string& name, engine::Transform& parent, int layer, int depth, T& screen,
                     void (T::*yes)(), void (T::*no)());
Question QuestionFrame(const std::string& name, engine::Transform& parent, int layer, int depth);

// A clipped, vertically scrolling panel at `at` of `size` with a grid of `cellSize` cells, `perLine` to a
// line, starting at the panel's top-left; the grid object is returned.
engine::GameObject& ScrollingGrid(engine::Transform& parent, engine::Vector3 at, engine::Vector2 size, int layer,
                                  int depth, engine::Vector2 cellSize, int perLine,
                                  engine::GameObject** panelOut = nullptr);

template <class T>
Question QuestionBox(const std::string& name, engine::Transform& parent, int layer, int depth, T& screen,
                     void (T::*yes)(), void (T::*no)()) {
    Question box = QuestionFrame(name, parent, layer, depth);
    CaptionButton("YesButton", box.root->transform(), {-200, -90, 0}, {240, 84}, "BUTTON-BUY", "", &box.yesLabel)
        .onClick()
        .AddListener(screen, yes);
    CaptionButton("NoButton", box.root->transform(), {200, -90, 0}, {240, 84}, "BUTTON", "", &box.noLabel)
        .onClick()
        .AddListener(screen, no);
    return box;
}

} // namespace MenuTemplatePieces
