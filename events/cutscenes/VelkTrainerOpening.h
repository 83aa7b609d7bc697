// The "VS" cut-in between the map and a scripted trainer, boss or warden battle (template
// "Velk/ENGINE/VelkTrainerOpening", "-IPAD" on tablets). The map creates it, calls Load at once,
// WhiteOut at 7 s and destroys it at 7.15 s. Load also decides whether the battle may show the enemy
// party size and, for a warden's shadow, which story switch a win sets.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

class VelkTrainerOpening : public engine::Behaviour<VelkTrainerOpening> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkTrainerOpening";
    static constexpr const char* kTemplateIPad = "Velk/ENGINE/VelkTrainerOpening-IPAD";
    static constexpr const char* kTweenId = "disposable_opening";

    // Per-frame steps of the strips, in canvas units.
    static engine::Vector3 linesMovement;
    static engine::Vector3 rayMovement;

    engine::Ref<engine::Transform> bg;
    engine::Ref<engine::Transform> linesA;
    engine::Ref<engine::Transform> linesB;
    engine::Ref<engine::Transform> rayA;
    engine::Ref<engine::Transform> rayB;
    engine::Ref<engine::Transform> x1;
    engine::Ref<engine::Transform> x2;
    engine::Ref<engine::Transform> v1;
    engine::Ref<engine::Transform> s1;
    engine::Ref<engine::Transform> v2;
    engine::Ref<engine::Transform> s2;
    engine::Ref<engine::Transform> trainer;
    engine::Ref<engine::Transform> blackWindow;
    engine::Ref<engine::Text> blackWindowText;
    engine::Ref<engine::Transform> partyBar;
    std::vector<engine::Ref<engine::Transform>> partySlots;
    engine::Ref<engine::Transform> trainerEchoes;
    engine::Ref<engine::Image> solidLayer;
    // The pictures of the red look, loaded when a red opening starts (the plain look's are never kept beside
    // them: each set is three full-screen pictures).
    std::shared_ptr<engine::Sprite> redBG;
    std::shared_ptr<engine::Sprite> redRay;
    std::shared_ptr<engine::Sprite> redLine;
    bool RunningIPAD = false;
    engine::Ref<engine::RectTransform> _backgroundRT;

    // What Load makes of a party name: the look, the picture, where it ends and whether the caption
    // window and party bar show, and the story switch a shadow fight sets when won.
    struct Outcome {
        bool red = false;
        std::string picture;
        float endX = 767;
        bool showCaption = true;
        std::optional<int> wardenSwitch;
    };
    static Outcome Decide(const std::string& trainerImageName);

    // Registers both templates; the start-up registry calls this through EventTemplates.
    static void Register();
    static void Build(engine::GameObject& root, bool tablet);

    // Called once right after the template is created: the whole 7-s timeline, the party-size flag and
    // the shadow-warden switch.
    void Load(const std::string& trainerImageName, int partySize);
    // The solid layer goes white from alpha 0 to 1 over 0.1 s.
    void WhiteOut();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FlashAndEcho();
    static void ShowSprite(const engine::Ref<engine::Transform>& element,
                           const std::shared_ptr<engine::Sprite>& sprite);

    bool red = false;
};
