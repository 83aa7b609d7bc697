// The developer tuning panel of the older battle: steps through every species of the older registry,
// summons each on both sides, and tunes its sprite displacements (5-unit steps), the back sprite's idle and
// attack frame delays (0.005 s steps), a scale correction and the shadow scale; copies the species'
// displacement row as one line of table source to the clipboard; cycles grounds and guide pictures.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetSlider.h"

#include <memory>
#include <string>
#include <vector>

class BattleScreenController;

class Neptune : public engine::Behaviour<Neptune> {
public:
    static constexpr float kWarmUp = 3.0f;
    static constexpr int kStep = 5;
    static constexpr float kDelayStep = 0.005f;
    static constexpr int kSummonLevel = 20;
    static constexpr int kLastGround = 7;
    static constexpr int kLastGuide = 3;

    engine::Ref<engine::GameObject> battleMenu, captureButton, animationBox, box;
    engine::Ref<BattleScreenController> controller;
    engine::Ref<engine::GameObject> nameLabel, displacementBack, displacementFront, backIdleLabel, backAttackLabel;
    int backX = 0, backY = 0, frontX = 0, frontY = 0;
    float backIdle = 0, backAttack = 0;
    std::vector<std::string> monsterNames;
    int monsterIndex = 0;
    float wait = 0;
    engine::Vector3 originalBattleMenuPosition, originalCaptureButtonPosition;
    engine::Ref<engine::SpriteRenderer> guide;
    std::vector<std::shared_ptr<engine::Sprite>> guideSprites;
    engine::Ref<engine::GameObject> dimensionsLabel;
    std::shared_ptr<engine::Sprite> originalGroundSprite;
    engine::Ref<engine::GameObject> battleSkillsMenu, allyBox, enemyBox, stamina;
    int groundIndex = 1;
    engine::Ref<engine::WidgetSlider> scaleSlider;
    engine::Ref<engine::GameObject> shadowLabel;
    engine::Ref<engine::WidgetSlider> shadowScaleSlider;
    int lastShadowScale = 0;
    engine::Ref<engine::GameObject> nexxxxxt, copybutton;
    int guideIndex = -1;

    // Builds the panel's object "Neptune" under `parent`, inactive: in developer builds with the panel and a
    // button on the battle screen that opens it (and then opens and closes the panel); otherwise empty.
    static engine::GameObject& Build(engine::GameObject& parent, BattleScreenController& battle);

    void Awake() override;
    void Start() override;
    void Update() override;

    void NexxtPressed();
    void NextButtonPressed() { NexxtPressed(); }
    void BackButtonPressed();
    void BackUP() { WriteDisplacement(1, backY + kStep); }
    void BackDOWN() { WriteDisplacement(1, backY - kStep); }
    void BackRIGHT() { WriteDisplacement(0, backX + kStep); }
    void BackLEFT() { WriteDisplacement(0, backX - kStep); }
    void FrontUP() { WriteDisplacement(3, frontY + kStep); }
    void FrontDOWN() { WriteDisplacement(3, frontY - kStep); }
    void FrontRIGHT() { WriteDisplacement(2, frontX + kStep); }
    void FrontLEFT() { WriteDisplacement(2, frontX - kStep); }
    void BackIdleUP() { WriteDelay(0, backIdle + kDelayStep); }
    void BackIdleDOWN() { WriteDelay(0, backIdle - kDelayStep); }
    void BackAttackUP() { WriteDelay(1, backAttack + kDelayStep); }
    void BackAttackDOWN() { WriteDelay(1, backAttack - kDelayStep); }
    void ScaleSliderChanged();
    void ShadowScaleSliderChanged();
    void onePressed() { ShadowTypePressed(1); }
    void twoPressed() { ShadowTypePressed(2); }
    void threePressed() { ShadowTypePressed(3); }
    void fourPressed() { ShadowTypePressed(4); }
    void fivePressed() { ShadowTypePressed(5); }
    void Attack();
    void Hit();
    void ZoomPressed();
    void GroundPressed();
    void GuidePressed();
    void AnimationBoxPressed();
    void HidePressed();
    void copyy();
    // The battle calls it whenever it summons a species or changes the shadow; the panel keeps its slider.
    void setShadowScaleSliderValue(float value) {}

    // The line copyy puts on the clipboard.
    std::string CopyLine() const;

private:
    void ShadowTypePressed(int type);
    void Summon();
    std::string ShownName() const;
    void WriteDisplacement(int index, int value);
    void WriteDelay(int index, float value);
    // The battle's menus, boxes and stamina bar on or off.
    void SetBattleInterface(bool active);
    void HideMenus();
};
