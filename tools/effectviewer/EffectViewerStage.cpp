/*
 * Sets up two scenes for looking at effects and starts effects in them. Register ties the scene
 * names to their builders; Build lays out a canvas with two placeholder figures and BuildNamed
 * makes just a camera. Play puts a skill animation on the canvas and depends on pointers that
 * Build stores, while PlayNamed creates a free-standing object and needs none of them.
 */
#include "tools/effectviewer/EffectViewerStage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

namespace {

constexpr engine::Vector2 kPlayerPlace{-330, -150};
constexpr engine::Vector2 kEnemyPlace{330, 110};
// Where a named effect is placed: its origin stands on the ground, a little below the screen's middle.
constexpr engine::Vector3 kNamedPlace{0, -250, 0};
// Half of 750, the height Build gives its effect nodes, so both scenes show effects at a
// comparable scale.
constexpr float kHalfScreenHeight = 375.0f;

// Set by Build and read by Play. The bottom node is created before the figures and the top node
// after them, so effects can have parts on either side of them.
engine::Transform* bottomEffects = nullptr;
engine::Transform* topEffects = nullptr;

void Build() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Canvas& canvas = engine::Canvas::Create("Stage");
    engine::Transform& root = canvas.transform();
    using engine::UiBuilder::Label;
    using engine::UiBuilder::Panel;
    // Sky and ground meet at y = -75: 425 - 500 for the lower edge of one, -575 + 500 for the
    // upper edge of the other.
    Panel("Sky", root, {0, 425}, {2400, 1000}, engine::Color::FromBytes(70, 110, 170));
    Panel("Ground", root, {0, -575}, {2400, 1000}, engine::Color::FromBytes(90, 130, 70));
    bottomEffects = &engine::UiBuilder::Node("BottomEffects", root, {0, 0}, {1334, 750}).transform();
    Panel("PlayerMonster", root, kPlayerPlace, {180, 180}, engine::Color::FromBytes(200, 120, 60));
    Label("PlayerName", root, {kPlayerPlace.x, kPlayerPlace.y - 115}, {300, 40}, "ALLY", 26);
    Panel("EnemyMonster", root, kEnemyPlace, {160, 160}, engine::Color::FromBytes(120, 70, 160));
    Label("EnemyName", root, {kEnemyPlace.x, kEnemyPlace.y + 105}, {300, 40}, "ENEMY", 26);
    topEffects = &engine::UiBuilder::Node("TopEffects", root, {0, 0}, {1334, 750}).transform();
}

void BuildNamed() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->SetOrthographicSize(kHalfScreenHeight);
    view->SetBackgroundColor(engine::Color::FromBytes(70, 110, 170));
}

} // namespace

void EffectViewerStage::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
    engine::SceneManager::RegisterScene(kNamedScene, BuildNamed);
}

SkillAnimation* EffectViewerStage::Play(int id, bool sideAlly) {
    // Until Build has run there is no canvas to hold an effect, so the caller gets null.
    if (!topEffects) {
        return nullptr;
    }
    // The effect lands on the opponent of the side that acts.
    const engine::Vector2 target = sideAlly ? kEnemyPlace : kPlayerPlace;
    engine::GameObject* object =
        engine::Templates::Instantiate(SkillAnimation::kTemplate, topEffects, {target.x, target.y, 0});
    auto* effect = object->GetComponent<SkillAnimation>();
    // The canvas settings are made before Execute starts the effect.
    effect->useCanvas = true;
    effect->behindTransform = bottomEffects;
    effect->Execute(id, sideAlly);
    // A negative x scale mirrors the effect when it is aimed at the figure on the left.
    if (!sideAlly) {
        object->transform().SetLocalScale({-1, 1, 1});
    }
    return effect;
}

AnimationEngine* EffectViewerStage::PlayNamed(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create("NamedEffect");
    object->transform().SetPosition(kNamedPlace);
    // The audio source is added first because Load is handed a pointer to it.
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* effect = object->AddComponent<AnimationEngine>();
    effect->Load(name, false, source);
    return effect;
}
