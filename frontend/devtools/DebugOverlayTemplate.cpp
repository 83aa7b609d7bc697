/*
 * Builds a debug overlay for developer builds from a table that pairs a caption with a
 * DebugOverlayButtons method. Register hands Build to the template registry, and Build fills the
 * root object with a canvas, the overlay component, an opener button wired to Toggle and a page
 * holding one button per table entry. The opener and the page both start inactive, and the overlay
 * component receives references to them. A new debug action needs only a new table entry, as long
 * as the grid still fits the page.
 */
#ifdef VELK_DEVELOPER_BUILD

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/FrontendUi.h"
#include "frontend/devtools/DebugOverlayButtons.h"

#include <utility>

namespace {

using Action = void (DebugOverlayButtons::*)();

// Story points first, then parties and currency, then the save storage.
constexpr std::pair<const char*, Action> kActions[] = {
    {"EARLY GAME", &DebugOverlayButtons::DataEarlyGame},
    {"IGNITIA", &DebugOverlayButtons::DataIgnitia},
    {"VENTRA TREE", &DebugOverlayButtons::DataVentraTree},
    {"VOLLEYBALL", &DebugOverlayButtons::DataVolleyball},
    {"OMNICRON", &DebugOverlayButtons::DataOmnicron},
    {"ZIEGLER", &DebugOverlayButtons::DataZiegler},
    {"STRONG PARTY", &DebugOverlayButtons::SetUpStrongParty},
    {"REBORN PARTY", &DebugOverlayButtons::SetUpStrongRebornParty},
    {"FILL STORAGE", &DebugOverlayButtons::FillHatchery},
    {"EVOLUTION TEST", &DebugOverlayButtons::SetEvolutionTest},
    {"GOLD + DIAMONDS", &DebugOverlayButtons::ReceiveGoldAndDiamonds},
    {"SIGN-IN TEST", &DebugOverlayButtons::GPSLoginOriginal},
    {"SIGN-IN (NEW)", &DebugOverlayButtons::GPSLoginNew},
    {"LEGACY STORAGE", &DebugOverlayButtons::SetLegacySystem},
    {"NEW STORAGE", &DebugOverlayButtons::SetNewSystem},
    {"BACK TO LEGACY", &DebugOverlayButtons::ResetToLegacySaveData},
    {"WIPE PREFS SAVE", &DebugOverlayButtons::WipeOutPreferencesSave},
    {"WIPE SAVE FILE", &DebugOverlayButtons::WipeOutWrittenSaveFile},
    {"FORGET MIGRATION", &DebugOverlayButtons::ForgetAndroidDataMigration},
};

// The factor 1.5 in Build is (4 - 1) / 2 and centres the columns, so changing this count means
// changing that factor too.
constexpr int kColumns = 4;
constexpr engine::Vector2 kCell{290, 84};

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(950);
    // Added before the buttons, since their listeners are bound to this component.
    auto* overlay = root.AddComponent<DebugOverlayButtons>();

    // The opener hangs from the middle of the top edge, under the version label, clear of the corner
    // buttons of the screens below it.
    engine::Button& open =
        FrontendUi::CaptionButton("Button", root.transform(), {}, {130, 50}, FrontendUi::kStop, "", 0, 0);
    engine::RectTransform& openRect = FrontendUi::RectOf(open);
    openRect.SetAnchor({0.5f, 1});
    openRect.SetPivot({0.5f, 1});
    openRect.SetAnchoredPosition({0, -42});
    engine::UiBuilder::Label("Label", open.transform(), {}, {130, 50}, "DEBUG", 22);
    open.onClick().AddListener(*overlay, &DebugOverlayButtons::Toggle);
    open.gameObject().SetActive(false);
    overlay->button = engine::Ref<engine::GameObject>(&open.gameObject());

    engine::Image& page = FrontendUi::Window("Page", root.transform(), {0, -20}, {1220, 560});
    int index = 0;
    for (const auto& [caption, action] : kActions) {
        const int column = index % kColumns;
        const int row = index / kColumns;
        // Cells step 300 units across and 100 down from the page's centre. Entry 6 has column 2
        // and row 1, which puts it at (150, 120). The 19 entries fill five rows, the last centred
        // at -180, inside the page's half height of 280.
        const engine::Vector2 at{(static_cast<float>(column) - 1.5f) * (kCell.x + 10),
                                 220 - static_cast<float>(row) * (kCell.y + 16)};
        // The first six entries are the story points and take the kGo colour, so the cut-off at 6
        // depends on the order of kActions.
        engine::Button& button = FrontendUi::CaptionButton(caption, page.transform(), at, kCell,
                                                           index < 6 ? FrontendUi::kGo : FrontendUi::kPlain, "", 0, 0);
        engine::UiBuilder::Label("Label", button.transform(), {}, kCell, caption, 24);
        button.onClick().AddListener(*overlay, action);
        ++index;
    }
    page.gameObject().SetActive(false);
    overlay->page = engine::Ref<engine::RectTransform>(&FrontendUi::RectOf(page));
}

} // namespace

void DebugOverlayButtons::Register() {
    engine::Templates::Register(kTemplate, Build);
}

#endif
