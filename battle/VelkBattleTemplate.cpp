#include "battle/VelkBattleTemplate.h"

#include "battle/VelkBattle.h"
#include "battle/VelkBattleTooltip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

namespace {
using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

engine::GameObject& Group(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size) {
    return Node(name, parent, position, size).gameObject();
}
} // namespace

void VelkBattleTemplate::Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(10);
    auto* battle = root.AddComponent<VelkBattle>();
    engine::Transform& top = root.transform();
    const float height = tablet ? 1000.0f : 750.0f;

    engine::GameObject& background = Group("Background", top, {}, {1334, height});
    battle->background = Ref<engine::GameObject>(&background);
    battle->sky = Ref<engine::GameObject>(&Group("Sky", background.transform(), {}, {1334, height}));
    battle->backgroundSky = Ref<engine::Image>(
        &Panel("SkyDisplay", battle->sky->transform(), {}, {1334, height}, Color::FromBytes(90, 140, 200)));
    battle->ground = Ref<engine::GameObject>(&Group("Ground", background.transform(), {}, {1334, height}));
    battle->backgroundGround =
        Ref<engine::Image>(&Panel("GroundDisplay", battle->ground->transform(), {}, {1334, height}, Color::Clear()));
    battle->cover = Ref<engine::GameObject>(&Group("Cover", background.transform(), {}, {1334, height}));
    battle->backgroundCover =
        Ref<engine::Image>(&Panel("CoverDisplay", battle->cover->transform(), {}, {1334, height}, Color::Clear()));

    engine::Transform& stage = Group("Stage", top, {}, {1334, height}).transform();
    battle->bottomAnimationsPanel = Ref<engine::GameObject>(&Group("BottomAnimations", stage, {}, {1334, height}));
    battle->playerShadow = Ref<engine::GameObject>(&Group("PlayerShadow", stage, {-240, -140}, {200, 50}));
    battle->enemyShadow = Ref<engine::GameObject>(&Group("EnemyShadow", stage, {290, 30}, {200, 50}));
    battle->playerDisplay =
        Ref<engine::Image>(&Panel("PlayerDisplay", stage, {-250, -160}, {200, 200}, Color::White()));
    battle->enemyDisplay = Ref<engine::Image>(&Panel("EnemyDisplay", stage, {300, 0}, {200, 200}, Color::White()));
    battle->topAnimationsPanel = Ref<engine::GameObject>(&Group("TopAnimations", stage, {}, {1334, height}));

    battle->skillsBox = Ref<engine::GameObject>(&Group("SkillsBox", top, {-300, -300}, {600, 130}));
    battle->actionsBox = Ref<engine::GameObject>(&Group("ActionsBox", top, {400, -300}, {400, 130}));
    battle->captureBox = Ref<engine::GameObject>(&Group("CaptureBox", top, {500, -150}, {150, 150}));
    battle->playerStatusBox = Ref<engine::GameObject>(&Group("PlayerStatusBox", top, {-450, 0}, {380, 120}));
    battle->enemyStatusBox = Ref<engine::GameObject>(&Group("EnemyStatusBox", top, {450, 280}, {380, 120}));
    battle->solidLayer = Ref<engine::Image>(&Panel("SolidLayer", top, {}, {1334, height}, Color::Clear()));
    battle->solidLayer->gameObject().SetActive(false);
}
