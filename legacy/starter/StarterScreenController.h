// The older family's starter pick: seven starters as buttons with their small idle animations; a press
// opens the details box with the species' registry data and a larger animation; select gives the player a
// level-7 unit of that species and closes the screen, back returns to the seven.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "services/cache/MonsterData.h"

#include <memory>
#include <string>
#include <vector>

class FieldScreenController;
struct MonsterDatabaseEntry;

class StarterScreenController : public engine::Behaviour<StarterScreenController> {
public:
    static constexpr const char* kTemplate = "StarterContainer";
    static constexpr float kFrameSeconds = 0.04f;

    engine::Ref<engine::GameObject> firstBox;
    engine::Ref<engine::GameObject> secondBox;
    std::vector<engine::Ref<engine::WidgetButton>> buttons;
    std::vector<std::string> monsters;
    // The field that opened the screen; the screen closes through it when there is one.
    engine::Ref<FieldScreenController> controller;
    std::string selectedMonsterName;
    engine::Ref<engine::WidgetLabel> infoNameLabel;
    engine::Ref<engine::WidgetLabel> infoTypeLabel;
    engine::Ref<engine::WidgetLabel> infoRarenessLabel;
    engine::Ref<engine::WidgetLabel> infoHPLabel;
    engine::Ref<engine::WidgetLabel> infoMPLabel;
    engine::Ref<engine::WidgetLabel> infoATKLabel;
    engine::Ref<engine::WidgetLabel> infoDEFLabel;
    engine::Ref<engine::WidgetLabel> infoAGILabel;
    engine::Ref<engine::WidgetLabel> infoDescriptionLabel;
    engine::Ref<engine::WidgetSprite> infoSprite;
    std::shared_ptr<MonsterData> loadedMonsterData;
    int animIndex = 0;
    float animTimer = 0.0f;

    void Start() override;
    void Update() override;
    void SlotPressed(engine::WidgetButton* button);
    void LoadInfo(const MonsterDatabaseEntry& entry, int index);
    void SelectButtonPressed();
    void BackButtonPressed();

    static void Register();
};
