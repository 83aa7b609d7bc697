/*
 * Builds the front-end's common interface pieces from UiBuilder panels and labels: pictures,
 * framed windows, localised text lines and captioned buttons. The builders create their object
 * under the given parent and return the component for the caller to adjust further. A button's
 * caption goes through the same text builder as a free line, so both follow a change of language.
 */
#include "frontend/FrontendUi.h"

#include "engine/core/GameObject.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "services/text/LocalizedTextLabel.h"

namespace FrontendUi {

using engine::UiBuilder::Label;
using engine::UiBuilder::Panel;

// The result is dereferenced unchecked, so the element's object must carry a RectTransform.
engine::RectTransform& RectOf(engine::Component& element) {
    return *element.GetComponent<engine::RectTransform>();
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& picture) {
    engine::Image& image = Panel(name, parent, position, size, engine::Color::White());
    image.SetSprite(VelkCache::GetPictureSprite(picture));
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& Window(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                      engine::Vector2 size) {
    engine::Image& edge = Panel(name, parent, position, size, kPanelEdge);
    // Being 8 units smaller each way and centred, the inner panel leaves a border of 4 on every
    // side: a 200 by 100 window gets a 192 by 92 inside.
    engine::Image& inside = Panel("Inside", edge.transform(), {}, {size.x - 8.0f, size.y - 8.0f}, kPanel);
    inside.SetRaycastTarget(false);
    return edge;
}

engine::Text& TextLine(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& id, int line, int fontSize, engine::Color color,
                       engine::TextAnchor alignment) {
    // Before the texts load (the title is built first) the label stays empty rather than showing the
    // placeholder of a missing line; its localiser writes the line when it starts.
    const std::string text = GameStrings::currentLanguage.empty() ? std::string() : GameStrings::Get(id, line);
    engine::Text& label = Label(name, parent, position, size, text, fontSize, color, alignment);
    auto* localized = label.gameObject().AddComponent<LocalizedTextLabel>();
    localized->stringPath = id + "/" + std::to_string(line);
    localized->checkForLanguageChanges = true;
    return label;
}

engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, const std::string& id, int line,
                              int fontSize) {
    engine::Image& face = Panel(name, parent, position, size, color);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    // A line of 0 or less gives a button without a caption.
    if (line > 0) {
        TextLine("Label", face.transform(), {}, size, id, line, fontSize);
    }
    return *button;
}

} // namespace FrontendUi
