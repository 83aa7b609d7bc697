/*
 * Builds the notice pop-up, fills in its text and passes its dismissal to the map. Register must
 * run before the template is requested, since it ties the name to Build. Build connects the label
 * and the button to the component, and OnEnable then writes the text once. The button and the
 * dismiss keys both end in OKPressed, so there is a single way out.
 */
#include "overworld/interface/ExpansionNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/VelkMap.h"
#include "services/text/GameStrings.h"

namespace {

constexpr const char* kNoticeText = "expansion/2-margo-notice";

void Build(engine::GameObject& root) {
    engine::Canvas& canvas = engine::Canvas::Create("Canvas", &root.transform());
    canvas.SetSortingOrder(60);
    auto* notice = root.AddComponent<ExpansionNotice>();
    engine::Image& shade = engine::UiBuilder::Panel("Shade", canvas.transform(), {},
                                                    engine::Canvas::kReferenceResolution, engine::Color{0, 0, 0, 0.6f});
    engine::Image& box = engine::UiBuilder::Panel("Box", shade.transform(), {0, 20}, {900, 520},
                                                  engine::Color::FromBytes(244, 240, 230));
    notice->message =
        engine::Ref<engine::Text>(&engine::UiBuilder::Label("Message", box.transform(), {0, 40}, {820, 400}, "", 28));
    engine::Image& ok = engine::UiBuilder::Panel("OKButton", box.transform(), {0, -210}, {220, 70},
                                                 engine::Color::FromBytes(46, 132, 78));
    ok.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*notice, &ExpansionNotice::OKPressed);
    engine::UiBuilder::Label("Label", ok.transform(), {}, {220, 70}, "OK", 30);
}

} // namespace

void ExpansionNotice::Register() {
    engine::Templates::Register(kTemplate, Build);
}

void ExpansionNotice::OnEnable() {
    // An enable that comes before Build has set `message` leaves `filled_` false, so a later
    // enable can still write the text.
    if (filled_ || !message) {
        return;
    }
    filled_ = true;
    std::string text;
    for (int line = 1; line <= 4; ++line) {
        text += (line > 1 ? "\n\n" : "") + GameStrings::Get(kNoticeText, line);
    }
    message->SetText(text);
}

void ExpansionNotice::Update() {
    if (VelkMap::DismissKeysPressed()) {
        OKPressed();
    }
}

void ExpansionNotice::OKPressed() {
    // Without a map the press does nothing.
    if (VelkMap* map = VelkMap::instance.get()) {
        map->expansionNoticeButtonPressed();
    }
}
