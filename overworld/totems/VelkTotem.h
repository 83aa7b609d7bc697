// The warp-totem screen (template "Velk/ENGINE/VelkTotem", tablets "-IPAD"), opened by
// VelkMap::DisplayWarpTotem: clouds part over a strip of the twelve totems, the unlocked ones can be
// chosen, a pop-up asks for confirmation, and the screen fades to black before the map takes the player
// there (VelkMap::WarpTotemDestinationChosen) or back (VelkMap::WarpTotemBackPressed). The screen is
// locked for its first 1.9 s and from a confirmation, a cancel or a back press on (for a cancel, 0.6 s).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "overworld/tables/Totems.h"

#include <memory>
#include <optional>
#include <vector>

class VelkTotem : public engine::Behaviour<VelkTotem> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkTotem";
    static constexpr const char* kOpeningTween = "totem";
    static constexpr const char* kPopTween = "CONFIRMATION_POP";
    static constexpr const char* kCursorTween = "spawn_cursor";

    engine::Ref<engine::RectTransform> cloudLeft1;
    engine::Ref<engine::RectTransform> cloudLeft2;
    engine::Ref<engine::RectTransform> cloudRight1;
    engine::Ref<engine::RectTransform> cloudRight2;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::GameObject> leftArrow;
    engine::Ref<engine::GameObject> rightArrow;
    // One per totem, in id order.
    std::vector<engine::Ref<engine::Image>> totemButtons;
    std::shared_ptr<engine::Sprite> activeTotem;
    std::shared_ptr<engine::Sprite> inactiveTotem;
    engine::Ref<engine::GameObject> confirmationScreen;
    engine::Ref<engine::Transform> confirmBox;
    engine::Ref<engine::Transform> confirmYes;
    engine::Ref<engine::Transform> confirmNo;
    engine::Ref<engine::Transform> confirmTotem;
    engine::Ref<engine::Image> solidLayer;
    bool sceneLocked = false;
    int steamIndex = 0;
    std::optional<Totems::TotemEntry> totemToUse;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TotemPressed(int index);
    void ConfirmYesPressed();
    void ConfirmNoPressed();
    void BackButtonPressed();
    void RefreshSteamCursor();

    // Registers the template and its tablet twin.
    static void Register();

private:
    // The four parts of the pop-up, in the order they pop.
    std::vector<engine::Transform*> PopUpParts() const;
    // Pops the parts in (closing the pop-up) at 0, 0.15, 0.3 and 0.45 s.
    void PopPartsIn();
    // Desktop edition (VelkTotemNavigation.cpp; nothing on phones and tablets): the cursor's step of this
    // frame, its first place once the screen unlocks, and a totem pressed from the keys travelling at once
    // (true then).
    void UpdateSteamNavigation();
    void KeysOnUnlock();
    bool KeysConfirmAtOnce();
    // A timeline of this screen: it stops when the screen goes.
    std::shared_ptr<engine::Sequence> Timeline();
};
