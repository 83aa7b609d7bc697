// The evolution screen: every unit listed in Core::evolvingMonsters takes its evolved species (and the stats
// of that species at its level) as the screen is created; then, per unit, an 8.5 s timeline plays (streaks,
// sparks drawn into the old picture, five flashes, the summon burst, the old picture blinking faster until
// the new one replaces it and hops) and the new species' details box opens. Its OK starts the next evolution
// 1 s later or ends the screen through the battle's owner.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "legacy/battle/EvolutionEntry.h"
#include "legacy/widgets/SpriteButton.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class EvolutionScreenController : public engine::Behaviour<EvolutionScreenController>, public SpriteButtonHandler {
public:
    static constexpr const char* kTemplate = "EvolutionContainer";
    static constexpr float kSpawnEvery = 0.06f;
    static constexpr float kFlashTime = 0.1f;
    static constexpr float kStreakStart = -867.0f;
    static constexpr float kStreakSpeed = 5.0f;
    static constexpr float kStreakGain = 3.5f;
    static constexpr float kStreakEnd = 2000.0f;

    // Core::evolvingMonsters indexes the older party (Core::playerParty) when the older screens' battle hands
    // over, the live save's party otherwise.
    static inline bool olderParty = false;

    std::vector<int> evolvingMonsters;
    std::deque<EvolutionEntry> entries;
    // Widget sprites with a MonsterAnimation.
    engine::Ref<engine::GameObject> oldMonster, newMonster;
    engine::Ref<engine::GameObject> root;
    std::vector<std::shared_ptr<engine::Sprite>> lineSprites;
    std::shared_ptr<engine::Sprite> whiteBallSprite;
    std::vector<engine::Ref<engine::GameObject>> lines;
    std::map<engine::GameObject*, float> speeds;
    bool mustShowDetails = false;
    std::optional<EvolutionEntry> lastEvolutionEntry;
    engine::Ref<engine::GameObject> monsterInfoBox;
    float timer = 0;
    float blinkTimer = 0;
    float blinkSpeed = 0.09f;
    bool blinking = true;
    float beforeBlinkTimer = 0;
    engine::Ref<engine::GameObject> white;
    int flashes = 0;
    float whiteAliveTimer = 0;
    bool spawningBalls = true;
    bool spawningLines = true;

    EvolutionScreenController();
    void Awake() override;
    void Start() override;
    void Update() override;
    void spriteButtonPressed(SpriteButton& button) override;

    void LoadNextEvolution();
    void MakeFlash();
    void SpawnLine();
    void SpawnBall();
    void ShowDetails();
    void DetailsOKPressed();

private:
    void RunTimeline(float dt);
    void MoveStreaks();
    void CloseDetails();
    void Finish();
};
