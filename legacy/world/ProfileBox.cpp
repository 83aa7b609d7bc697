/*
 * Shows the player's name and balances in a strip and opens the wheel and store screens from it.
 * Build creates the strip, and Refresh copies the values from Core into its labels; it runs at
 * Start, about once a second from Update, and on demand for all strips through RefreshAll. That
 * call relies on the shared instances list, which Awake and OnDestroy keep up to date. The two
 * buttons push their screens on the stack in Core, and SetButtons turns their taps on or off.
 */
#include "legacy/world/ProfileBox.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The name trimmed and upper-cased, the way the top screen's name is compared with a template path.
std::string Key(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The search runs backwards, and base() turns its result into the position just after the last
    // character that is not a space. A text of spaces alone is already empty here, and nothing
    // more is erased.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Pushes a new `path` on the legacy screen stack unless the stack is empty or that screen is already on top.
void PushUnlessOnTop(const std::string& path) {
    if (Core::containerStack.empty()) {
        return;
    }
    const engine::Ref<engine::GameObject>& top = Core::containerStack.back();
    // A part of the name is enough: a top screen called " shop2 " becomes "SHOP2" and matches the
    // path "Shop". An empty reference on top matches nothing, so the new screen is pushed.
    if (top && Key(top->name()).find(Key(path)) != std::string::npos) {
        return;
    }
    // When no screen can be made, the stack stays as it was.
    if (engine::GameObject* screen = engine::Templates::Instantiate(path)) {
        Core::PushContainer(screen);
    }
}

void BuildStore(engine::GameObject& root) {
    FrontScreens::StackScreen(root);
    LegacyWidgets::Sprite("Background", root.transform(), {}, {1334, 750}, 0,
                          LegacyWidgets::Picture("SHOP/BACKGROUND"));
    LegacyWidgets::Label("Title", root.transform(), {0, 300, 0}, {1200, 70}, 44, 2).SetText("PREMIUM STORE");
    engine::WidgetButton& exit =
        LegacyWidgets::Button("Exit", root.transform(), {600, 300, 0}, {80, 80}, 3, LegacyWidgets::Picture("EXIT"));
    // Removes whatever is on top of the stack, so the store must be the top screen when this
    // button is tapped.
    exit.onClick().AddListener([] { Core::PopContainer(); });
}

} // namespace

void ProfileBox::Register() {
    // Only the store is registered here; the strip has no template and comes from Build.
    engine::Templates::Register(kStoreTemplate, BuildStore);
}

std::string ProfileBox::PlayerName() {
    // The name in Core comes first, and the save is asked only when that one is empty. With no
    // save loaded the result is the empty name.
    if (!Core::playerName.empty() || !VelkSaveData::current) {
        return Core::playerName;
    }
    return VelkSaveData::current->playerName;
}

void ProfileBox::RefreshAll() {
    // A refresh never adds or removes boxes, but copy the list so that it could.
    const std::vector<engine::Ref<ProfileBox>> boxes = instances;
    for (const auto& box : boxes) {
        if (box) {
            box->Refresh();
        }
    }
}

void ProfileBox::Awake() {
    instances.emplace_back(this);
}

void ProfileBox::OnDestroy() {
    // Entries whose box is already gone are dropped along with this one.
    std::erase_if(instances, [this](const engine::Ref<ProfileBox>& box) { return !box || box.get() == this; });
}

void ProfileBox::Start() {
    isEnabled = true;
    Refresh();
}

void ProfileBox::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // Set to 0 and not lowered by 1, so a frame of several seconds leads to one refresh and
        // not to a series of them.
        timer = 0;
        Refresh();
    }
    if (version != lastVersion) {
        version = lastVersion;
        Refresh();
    }
}

void ProfileBox::Refresh() {
    const auto set = [](const engine::Ref<engine::WidgetLabel>& label, std::string text) {
        if (label) {
            label->SetText(std::move(text));
        }
    };
    set(nameLabel, PlayerName());
    set(goldLabel, std::to_string(Core::GetGold()));
    set(diamondsLabel, std::to_string(Core::GetDiamonds()));
    set(goldenEggsLabel, std::to_string(Core::GetGoldenEggs()));
    set(silverEggsLabel, std::to_string(Core::GetSilverEggs()));
    set(eneryLabel, std::to_string(Core::GetEnergy()) + " / " + std::to_string(Core::GetMaxEnergy()));
    // A maximum of 0 or less would divide by zero: the bar reads empty.
    const int maximum = Core::GetMaxEnergy();
    // The conversion to float comes before the division, which would otherwise give 0 for any
    // maximum above 1. With 15 of 60 energy the fill is 1 / 60 * 15 = 0.25.
    energyFill = maximum > 0 ? 1.0f / static_cast<float>(maximum) * static_cast<float>(Core::GetEnergy()) : 0.0f;
    // The energy text and bar are kept current but hidden on every refresh, so showing them from
    // elsewhere lasts only until the next one.
    if (eneryLabel) {
        eneryLabel->gameObject().SetActive(false);
    }
    if (energyBar) {
        energyBar->SetFillAmount(energyFill);
        energyBar->gameObject().SetActive(false);
    }
}

void ProfileBox::WheelPressed() {
    PushUnlessOnTop(kWheelTemplate);
}

void ProfileBox::StorePressed() {
    PushUnlessOnTop(kStoreTemplate);
}

void ProfileBox::Enable() {
    SetButtons(true);
}

void ProfileBox::Disable() {
    SetButtons(false);
}

void ProfileBox::SetButtons(bool enabled) {
    // These paths must match the object names given in Build; a button that is not found is
    // skipped without notice.
    for (const char* path : {"UI Root/WheelButton", "UI Root/StoreButton"}) {
        engine::Transform* button = transform().Find(path);
        // Only the touch area is switched, so a disabled button looks the same.
        if (auto* area = button ? button->gameObject().GetComponent<engine::TouchArea>() : nullptr) {
            area->SetEnabled(enabled);
        }
    }
    isEnabled = enabled;
}

ProfileBox& ProfileBox::Build(engine::Transform& parent, engine::Vector3 at) {
    engine::GameObject* strip = engine::GameObject::Create("ProfileBox", &parent);
    strip->transform().SetLocalPosition(at);
    auto* box = strip->AddComponent<ProfileBox>();
    LegacyWidgets::Sprite("Back", strip->transform(), {}, {1334, 70}, 5, LegacyWidgets::Picture("SHOP/HEADER"));
    // Shares the fixed parts of all labels: height 50, font size 28 and depth 6, one above the
    // background at depth 5.
    const auto label = [&](const char* name, float x, float width, engine::TextAnchor anchor) {
        return engine::Ref<engine::WidgetLabel>(
            &LegacyWidgets::Label(name, strip->transform(), {x, 0, 0}, {width, 50}, 28, 6, anchor));
    };
    box->nameLabel = label("Name", -300, 300, engine::TextAnchor::MiddleLeft);
    box->goldLabel = label("Gold", -120, 150, engine::TextAnchor::MiddleRight);
    box->diamondsLabel = label("Diamonds", 60, 150, engine::TextAnchor::MiddleRight);
    box->goldenEggsLabel = label("GoldenEggs", 220, 110, engine::TextAnchor::MiddleRight);
    box->silverEggsLabel = label("SilverEggs", 350, 110, engine::TextAnchor::MiddleRight);
    box->eneryLabel = label("Energy", 0, 200, engine::TextAnchor::MiddleCenter);
    // It has no picture to take a size from, so both sides are given.
    box->energyBar = &LegacyWidgets::Sprite("EnergyBar", strip->transform(), {0, -30, 0}, {200, 10}, 6, nullptr);
    // SetButtons finds the two buttons by name under this node.
    engine::GameObject* ui = engine::GameObject::Create("UI Root", &strip->transform());
    LegacyWidgets::Button("WheelButton", ui->transform(), {490, 0, 0}, {110, 56}, 7, LegacyWidgets::Picture("BUTTON"))
        .onClick()
        .AddListener(*box, &ProfileBox::WheelPressed);
    LegacyWidgets::Button("StoreButton", ui->transform(), {610, 0, 0}, {110, 56}, 7,
                          LegacyWidgets::Picture("BUTTON-BUY"))
        .onClick()
        .AddListener(*box, &ProfileBox::StorePressed);
    // The labels have no text yet; the Refresh in Start fills them.
    return *box;
}
