// The monster info panel of the older party, storage and database screens: name, type, rareness and stats,
// on the unit panels also level, experience and the four skills, and a picture that plays the species'
// idle frames, one every 0.04 s while the panel is shown.
#pragma once

#include "content/species/MonsterDatabaseEntry.h"
#include "core/model/Unit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "services/cache/MonsterData.h"

#include <memory>
#include <vector>

class MenuInfoPanel : public engine::Behaviour<MenuInfoPanel> {
public:
    static constexpr float kFrameSeconds = 0.04f;
    static constexpr float kPictureScale = 0.4f;

    engine::Ref<engine::WidgetLabel> infoNameLabel;
    engine::Ref<engine::WidgetLabel> infoTypeLabel;
    engine::Ref<engine::WidgetLabel> infoRarenessLabel;
    engine::Ref<engine::WidgetLabel> infoHPLabel;
    engine::Ref<engine::WidgetLabel> infoMPLabel;
    engine::Ref<engine::WidgetLabel> infoATKLabel;
    engine::Ref<engine::WidgetLabel> infoDEFLabel;
    engine::Ref<engine::WidgetLabel> infoAGILabel;
    engine::Ref<engine::WidgetSprite> infoSprite;
    engine::Ref<engine::WidgetButton> infoBackButton;
    // Unit panels.
    engine::Ref<engine::WidgetLabel> infoLevelLabel;
    engine::Ref<engine::WidgetLabel> infoEXPLabel;
    engine::Ref<engine::WidgetSprite> infoExpBar;
    std::vector<engine::Ref<engine::WidgetSprite>> infoSkillSlots;
    std::shared_ptr<engine::Sprite> infoActiveSkillSlotSprite;
    std::shared_ptr<engine::Sprite> infoEmptySkillSlotSprite;
    // The database panel.
    engine::Ref<engine::WidgetLabel> infoDescriptionLabel;

    std::shared_ptr<MonsterData> loadedMonsterData;
    int animIndex = 0;
    float animTimer = 0.0f;

    // Shows the panel with `unit`. A species the older registry lacks shows "???" as type and rareness.
    template <class T> void LoadInfo(const Unit& unit, T& screen, void (T::*back)()) {
        ShowUnit(unit);
        WireBack(screen, back);
    }
    // Shows the panel with registry record `entry`, numbered `number`.
    template <class T> void LoadInfo(const MonsterDatabaseEntry& entry, int number, T& screen, void (T::*back)()) {
        ShowEntry(entry, number);
        WireBack(screen, back);
    }
    // Hides the panel and drops the picture's frames.
    void Close();

    void Update() override;

    // Speed as the unit panel writes it: one decimal place, halves to the even digit ("0.2" for 0.25).
    static std::string SpeedText(float speed);
    // The unit's four skills in `slots`: an empty id shows `empty`, a skill shows `active` with the skill's
    // icon as the slot's child (the icon of the previous showing goes first).
    static void ShowSkillSlots(const std::vector<engine::Ref<engine::WidgetSprite>>& slots,
                               const std::shared_ptr<engine::Sprite>& active,
                               const std::shared_ptr<engine::Sprite>& empty, const Unit& unit);

private:
    template <class T> void WireBack(T& screen, void (T::*back)()) {
        if (infoBackButton) {
            infoBackButton->onClick().RemoveAllListeners();
            infoBackButton->onClick().AddListener(screen, back);
        }
    }
    void ShowUnit(const Unit& unit);
    void ShowEntry(const MonsterDatabaseEntry& entry, int number);
    void LoadPicture(const std::string& name);
    void ShowFrame();
};
