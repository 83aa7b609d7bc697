// The starter choice (template "Velk/ENGINE/VelkStarter", tablets "-IPAD"), opened over the map by
// VelkMap::ShowStarterSelectionMenu: seven animated starters, an information page for the one touched and,
// on "yes", that species at level 6 in the party, seen and captured, reported to the analytics hook; the
// screen closes through VelkMap::CloseStarterSelectionMenu 4.5 s later. It does not save.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QuickAnimator;

class VelkStarter : public engine::Behaviour<VelkStarter> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkStarter";
    static constexpr const char* kTemplateIPad = "Velk/ENGINE/VelkStarter-IPAD";
    static constexpr int kStarterLevel = 6;
    static constexpr int kSlotCount = 7;
    // In slot order, as the catalogue spells them.
    static constexpr std::array<const char*, kSlotCount> kStarters = {"Vulazy", "Blizo",     "Fethra", "Bevy",
                                                                      "Sprunk", "Velokitti", "Petril"};
    static constexpr const char* kCursorTween = "spawn_cursor";
    // Reference pixels left of a slot or button, where the cursor shows.
    static constexpr float kCursorOffset = -100.0f;

    // Where the choice is reported; the analytics hook unless a test listens in.
    static std::function<void(const std::string&, const std::map<std::string, std::string>&)> report;

    engine::Ref<engine::Image> groundDisplay;
    engine::Ref<engine::Image> darkDisplay;
    engine::Ref<engine::RectTransform> headerBG;
    engine::Ref<engine::RectTransform> headerTitle;
    engine::Ref<engine::RectTransform> headerIcon;
    engine::Ref<engine::RectTransform> boxHeaderBG;
    engine::Ref<engine::RectTransform> box;
    engine::Ref<engine::RectTransform> blackWindow;
    std::array<engine::Ref<engine::RectTransform>, kSlotCount> slots;
    engine::Ref<engine::GameObject> infoPage;
    engine::Ref<engine::RectTransform> infoWindow;
    engine::Ref<engine::RectTransform> yesButton;
    engine::Ref<engine::RectTransform> noButton;
    engine::Ref<engine::Image> infoDarkScreen;
    engine::Ref<engine::Text> databaseInfoNameLabel;
    engine::Ref<engine::Text> databaseInfoElementLabel;
    engine::Ref<engine::Text> databaseInfoRarenessLabel;
    engine::Ref<engine::Text> databaseInfoHPLabel;
    engine::Ref<engine::Text> databaseInfoSTALabel;
    engine::Ref<engine::Text> databaseInfoATKLabel;
    engine::Ref<engine::Text> databaseInfoDEFLabel;
    engine::Ref<engine::Text> databaseInfoSPDLabel;
    engine::Ref<engine::Image> databaseInfoMonsterDisplay;
    engine::Ref<engine::Image> databaseInfoElementIcon;
    // The tablet layout: the box and the information window settle larger.
    bool tablet = false;

    // One idle frame list per starter, in slot order.
    std::vector<std::shared_ptr<std::vector<std::shared_ptr<engine::Sprite>>>> frames;
    int selectedIndex = -1;
    bool locked = false;

    static void Register();

    void Awake() override;
    void Start() override;

    void SlotPressed(int index, std::string name);
    void YesPressed();
    void NoPressed();
    void LoadSlots();
    void PopSlots();
    // The desktop edition's frames are drawn larger: it shows them at 0.66 of their size
    // (VelkStarterNavigation.cpp); nothing on phones and tablets.
    static void FitHdFrames(QuickAnimator& animator);

private:
    void FillInfoPage(int index, const std::string& name);
    // The desktop edition's steps (VelkStarterNavigation.cpp), nothing on phones and tablets: the cursor
    // comes to the first slot as the opening ends and to No as the info page opens, and the info page's
    // larger picture shows at 0.65 of its size.
    void KeysAfterOpening(engine::Sequence& opening);
    void KeysOnInfoPage(engine::Sequence& opening);
    static void FitHdPicture(engine::Image& display);
    // The map closes the screen; without a map it closes itself.
    void Close();
};
