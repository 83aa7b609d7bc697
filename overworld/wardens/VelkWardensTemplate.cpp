// The layout of the wardens menu: a backdrop over the whole screen, the title and explanation at the top, seven warden
// slots (portrait, name and progress label "LABEL") in two rows and the exit button. The same template
// serves phones and tablets; the content keeps the reference size at the centre.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/wardens/VelkWardens.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

constexpr int kSortingOrder = 40;
const Color kGold = Color::FromBytes(255, 214, 96);
// The banner of the backdrop picture, as fractions of its height from the bottom.
constexpr float kBannerBottom = 1 - 170.0f / 750;
constexpr float kBannerTop = 1 - 40.0f / 750;

// Slot places in claim order: four on the upper row, three below.
constexpr std::array<Vector2, 7> kSlotPlaces = {{
    {-450, 45},
    {-150, 45},
    {150, 45},
    {450, 45},
    {-300, -200},
    {0, -200},
    {300, -200},
}};

engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                       const std::string& picture) {
    engine::Image& image = Panel(name, parent, at, size, Color::White());
    image.SetSprite(VelkCache::GetPictureSprite(picture));
    return image;
}

engine::RectTransform& Slot(engine::Transform& parent, const char* warden, Vector2 at) {
    engine::Image& frame = Picture(std::string(warden) + "Slot", parent, at, {270, 230}, "WardensUI/Slot");
    frame.SetRaycastTarget(false);
    engine::Image& portrait = Panel("Portrait", frame.transform(), {0, 28}, {128, 128}, Color::White());
    portrait.SetSprite(VelkCache::GetDatabaseFrameSprite(warden));
    portrait.SetRaycastTarget(false);
    Label("NAME", frame.transform(), {0, -58}, {250, 30}, warden, 22);
    Label("LABEL", frame.transform(), {0, -92}, {250, 36}, "", 28, kGold);
    return *frame.gameObject().GetComponent<engine::RectTransform>();
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* menu = root.AddComponent<VelkWardens>();
    root.AddComponent<WardensMenuManager>();

    engine::Image& backdrop = Picture("Background", root.transform(), {}, {}, "WardensUI/BG");
    auto* backdropRect = backdrop.gameObject().GetComponent<engine::RectTransform>();
    backdropRect->SetAnchors({0, 0}, {1, 1});
    backdropRect->SetSizeDelta({0, 0});

    // The title and the explanation sit on the backdrop's banner, which stretches with the screen's height.
    engine::RectTransform& header = Node("Header", root.transform(), {}, {});
    header.SetAnchors({0, kBannerBottom}, {1, kBannerTop});
    header.SetSizeDelta({0, 0});
    engine::Text& title =
        Label("Title", header.transform(), {0, -32}, {800, 60}, GameStrings::Get("wardens/menu", 2), 40, kGold);
    title.GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 1});
    engine::Text& info = Label("InfoLabel", header.transform(), {0, 40}, {1180, 80}, "", 24);
    info.GetComponent<engine::RectTransform>()->SetAnchor({0.5f, 0});

    engine::Transform& content = Node("Content", root.transform(), {}, {1334, 750}).transform();
    info.SetWrap(true);
    menu->infoLabel = Ref<engine::Text>(&info);

    std::array<Ref<engine::RectTransform>*, 7> fields = {&menu->darineSlot, &menu->krowrSlot, &menu->tikalaSlot,
                                                         &menu->ogoonSlot,  &menu->hexiaSlot, &menu->titanSlot,
                                                         &menu->zieglerSlot};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        *fields[k] = Ref<engine::RectTransform>(&Slot(content, VelkWardens::kWardens[k], kSlotPlaces[k]));
    }

    engine::Image& exit = Picture("ExitButton", content, {580, -310}, {140, 84}, "WardensUI/Exit");
    exit.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*menu, &VelkWardens::ExitButtonPressed);
}

} // namespace

void VelkWardens::Register() {
    engine::Templates::Register(kTemplate, Build);
}
