/*
 * Awake applies the evolutions to the party at once and queues an entry for each; the rest is only
 * the show, so cutting it short loses no evolution. Start loads the first entry, and Update then
 * spawns streaks and sparks, runs the timeline and moves the streaks. The timeline depends on
 * beforeBlinkTimer and on flashes, which counts steps and not just flashes; LoadNextEvolution
 * resets both. Its last step opens the details box, and the box's OK or the screen's button leads
 * to the next entry or to Finish.
 */
#include "legacy/battle/EvolutionScreenController.h"

#include "content/species/MonsterDatabase.h"
#include "core/save/VelkSaveData.h"
#include "effects/frames/FrameAnimation.h"
#include "effects/monster/MonsterAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/MonsterDataPresenter.h"
#include "legacy/battle/NewMonsterInfoBox.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"

#include <algorithm>
#include <utility>

namespace {

// Seconds into an evolution at which each step of its timeline happens, and what it does.
constexpr float kFlashMarks[] = {0.4f, 1.7f, 2.5f, 3.2f, 3.6f};
// The marks from here to kDetailsMark follow the flash marks in rising order, because RunTimeline
// takes a step only after the one before it.
constexpr float kBurstMark = 3.8f;
constexpr float kSwapMark = 4.3f;
constexpr float kHopMark = 5.2f;
constexpr float kStreaksEndMark = 7.0f;
constexpr float kDetailsMark = 8.5f;
constexpr float kBlinkFrom = 2.0f;
constexpr float kFastBlinkFrom = 3.5f;
constexpr float kFastBlink = 0.04f;
constexpr float kNextEvolutionAfter = 1.0f;
constexpr float kSparkTravel = 0.3f;
constexpr float kSparkLife = 0.2f;

// Null for an empty reference as well as for an object without a widget sprite, so callers need
// one check.
engine::WidgetSprite* PictureOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::WidgetSprite>() : nullptr;
}

void SetAlpha(const engine::Ref<engine::GameObject>& object, float alpha) {
    if (engine::WidgetSprite* picture = PictureOf(object)) {
        engine::Color color = picture->color();
        color.a = alpha;
        picture->SetColor(color);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// Species are looked up in upper case. An unknown one leaves the picture with the frames it had.
void Present(const std::string& species, const engine::Ref<engine::GameObject>& picture) {
    if (const auto data = Core::GetMonsterData(engine::Utf8::ToUpper(species))) {
        MonsterDataPresenter::applyOnMonsterAnimation(*data,
                                                      picture ? picture->GetComponent<MonsterAnimation>() : nullptr);
    }
}

} // namespace

EvolutionScreenController::EvolutionScreenController() {
    // DetailsOKPressed schedules the method by this string, so the two must match.
    RegisterInvokable("LoadNextEvolution", &EvolutionScreenController::LoadNextEvolution);
}

void EvolutionScreenController::Awake() {
    entries.clear();
    evolvingMonsters.assign(Core::evolvingMonsters.begin(), Core::evolvingMonsters.end());
    // The hand-over is read once: the next evolution screen indexes the live party unless told again.
    Party* party = std::exchange(olderParty, false) ? &Core::playerParty
                   : VelkSaveData::current          ? &VelkSaveData::current->playerParty
                                                    : nullptr;
    for (const int p : evolvingMonsters) {
        // Positions outside the party are skipped.
        if (!party || p < 0 || p >= static_cast<int>(party->units.size()) ||
            !party->units[static_cast<std::size_t>(p)]) {
            continue;
        }
        Unit& unit = *party->units[static_cast<std::size_t>(p)];
        const MonsterDatabaseEntry* record = MonsterDatabase::get(unit.name);
        // A position listed twice is looked up again under its new name, so it evolves a second
        // time only if the new species evolves too.
        if (!EvolutionEntry::Evolves(record)) {
            continue;
        }
        // The entry must take the old name before the next line overwrites it.
        entries.push_back({p, unit.name, record->evolutionName});
        unit.name = record->evolutionName;
        // Level and rebirths are passed back unchanged: the call is there to rework the unit for
        // its new species. exp is held aside and restored, so it survives whatever the call does
        // to it.
        const int exp = unit.exp;
        VelkSaveData::ChangeUnitLevel(unit, unit.level, unit.rebirths);
        unit.exp = exp;
    }
}

void EvolutionScreenController::Start() {
    LoadNextEvolution();
    mustShowDetails = true;
}

void EvolutionScreenController::LoadNextEvolution() {
    // Nothing is queued when no listed unit could evolve; lastEvolutionEntry then stays unset and
    // ShowDetails opens no box.
    if (entries.empty()) {
        return;
    }
    blinkTimer = 0;
    spawningBalls = true;
    spawningLines = true;
    // The step counter must go back together with the clock: left at 10 it would match no step,
    // and the next timeline would not play.
    flashes = 0;
    beforeBlinkTimer = 0;
    // Kept after leaving the queue, since ShowDetails needs newName at the end of the timeline.
    lastEvolutionEntry = entries.front();
    entries.pop_front();
    Present(lastEvolutionEntry->oldName, oldMonster);
    Present(lastEvolutionEntry->newName, newMonster);
    SetShown(oldMonster, true);
    SetAlpha(newMonster, 0);
    SetShown(newMonster, false);
}

void EvolutionScreenController::MakeFlash() {
    ++flashes;
    SetShown(white, true);
    whiteAliveTimer = kFlashTime;
}

void EvolutionScreenController::Update() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // At most one batch is spawned per frame and the remainder is carried over: a 0.10 s frame
    // spawns one batch and leaves 0.04 s, so a 0.03 s frame after it already spawns the next.
    if (timer >= kSpawnEvery) {
        timer -= kSpawnEvery;
        if (spawningLines) {
            SpawnLine();
            SpawnLine();
        }
        if (spawningBalls) {
            SpawnBall();
            SpawnBall();
            SpawnBall();
        }
    }
    if (blinking) {
        RunTimeline(dt);
    }
    MoveStreaks();
}

void EvolutionScreenController::RunTimeline(float dt) {
    // The countdown comes before the marks, so a flash started further down does not lose this
    // frame's time from its 0.1 s.
    if (white && white->activeSelf()) {
        whiteAliveTimer -= dt;
        if (whiteAliveTimer <= 0) {
            whiteAliveTimer = 0;
            white->SetActive(false);
        }
    }
    beforeBlinkTimer += dt;
    const float t = beforeBlinkTimer;
    // Each mark is checked against the current time and step, so one long frame can pass several.
    for (int mark = 0; mark < 5; ++mark) {
        // The mark's index is also its step number, so each flash fires once. A jump from 3.0 s to
        // 4.4 s with flashes at 3 makes the two remaining flashes and then, below, the burst and
        // the swap, all in one frame.
        if (t > kFlashMarks[mark] && flashes == mark) {
            MakeFlash();
        }
    }
    // From here flashes names the step being waited for: 5 the burst, 6 the swap, 7 the hop, 8 the
    // end of the streaks, 9 the details box. At 10 nothing matches and the steps are over. It
    // moves on before the burst is made, so a missing template does not hold up the swap.
    if (t > kBurstMark && flashes == 5) {
        flashes = 6;
        engine::GameObject* burst =
            engine::Templates::Instantiate(FrameAnimation::kWidgetTemplate, root ? &root->transform() : &transform());
        if (burst) {
            if (auto* animation = burst->GetComponent<FrameAnimation>()) {
                // The frame-animation folder is the cache's root: "FRAMEANIMATIONS/" is not part of the name.
                animation->Load("ANIMATIONS/SUMMON", 30, 0, 0.5f, 0.5f);
            }
            burst->transform().SetLocalScale({3.9f, 3.9f, 3.9f});
            burst->transform().SetLocalPosition({0, 0, -80});
            if (auto* picture = burst->GetComponent<engine::WidgetSprite>()) {
                picture->SetDepth(100);
                picture->SetSize(737, 260);
            }
        }
    }
    if (t > kSwapMark && flashes == 6) {
        flashes = 7;
        SetShown(oldMonster, false);
        SetShown(newMonster, true);
    }
    if (t > kHopMark && flashes == 7) {
        flashes = 8;
        if (newMonster) {
            engine::Transform& place = newMonster->transform();
            // The jump ends at the position it starts from, so the picture hops on the spot.
            engine::TransformTweens::LocalJump(place, place.localPosition(), 20, 2, 1.0f);
        }
        spawningBalls = false;
    }
    if (t > kStreaksEndMark && flashes == 8) {
        // This only stops new streaks; those in flight carry on until MoveStreaks removes them.
        spawningLines = false;
        flashes = 9;
    }
    if (t > kDetailsMark && flashes == 9) {
        flashes = 10;
        ShowDetails();
    }
    if (t > kBlinkFrom) {
        if (t > kFastBlinkFrom) {
            blinkSpeed = kFastBlink;
        }
        blinkTimer += dt;
        // The old picture toggles every 0.09 s, then every 0.04 s once 3.5 s have passed. Its own
        // alpha tells which way to toggle, so no separate flag is kept.
        if (blinkTimer >= blinkSpeed) {
            blinkTimer -= blinkSpeed;
            const engine::WidgetSprite* picture = PictureOf(oldMonster);
            SetAlpha(oldMonster, picture && picture->color().a > 0 ? 0.0f : 1.0f);
        }
    }
}

void EvolutionScreenController::MoveStreaks() {
    // Streaks past the end are collected first, because erasing from lines inside the loop would
    // invalidate its iterators. The copies here also keep each reference usable after its entry
    // has left lines.
    std::vector<engine::Ref<engine::GameObject>> trash;
    for (const auto& line : lines) {
        if (!line) {
            continue;
        }
        float& speed = speeds[line.get()];
        // Speed is in units per frame, not per second, and grows before the move: a streak goes
        // 8.5, then 12, then 15.5, and passes 2000 on its 39th frame.
        speed += kStreakGain;
        engine::Vector3 at = line->transform().localPosition();
        at.x += speed;
        line->transform().SetLocalPosition(at);
        if (at.x > kStreakEnd) {
            trash.push_back(line);
        }
    }
    for (const auto& line : trash) {
        // The map is keyed by the raw pointer, so the entry goes before the object it names is
        // destroyed.
        speeds.erase(line.get());
        lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
        engine::GameObject::Destroy(line.get());
    }
    // Streaks destroyed with the screen's other objects drop out of the list too.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const auto& line) { return !line; }), lines.end());
}

void EvolutionScreenController::SpawnLine() {
    std::shared_ptr<engine::Sprite> sprite =
        lineSprites.empty()
            ? nullptr
            : lineSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lineSprites.size())))];
    engine::GameObject* line = engine::GameObject::Create("Streak", root ? &root->transform() : &transform());
    auto* picture = line->AddComponent<engine::WidgetSprite>();
    picture->SetSprite(sprite);
    if (sprite && sprite->GetTexture()) {
        picture->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
    }
    // Spreads the streaks over a height of 750 centred on zero: 0 gives -375 and 749 gives 374.
    const int r = engine::Random::Range(0, 750);
    line->transform().SetLocalPosition({kStreakStart, static_cast<float>(r) - 375.0f, 10});
    lines.push_back(engine::Ref<engine::GameObject>(line));
    speeds[line] = kStreakSpeed;
}

void EvolutionScreenController::SpawnBall() {
    engine::GameObject* ball = engine::GameObject::Create("Spark", root ? &root->transform() : &transform());
    auto* picture = ball->AddComponent<engine::WidgetSprite>();
    picture->SetSprite(whiteBallSprite);
    if (whiteBallSprite && whiteBallSprite->GetTexture()) {
        picture->SetSize(whiteBallSprite->GetTexture()->Width(), whiteBallSprite->GetTexture()->Height());
    }
    const engine::WidgetSprite* old = PictureOf(oldMonster);
    picture->SetDepth((old ? old->depth() : 0) + 5);
    const float scale = 0.5f + engine::Random::Range(0.0f, 0.35f);
    // Sparks start anywhere in a 900-unit square around the old picture: an offset of 0 lies 450
    // to one side, 450 lies on the centre.
    const int a = engine::Random::Range(0, 900);
    const int b = engine::Random::Range(0, 900);
    const engine::Vector3 centre = oldMonster ? oldMonster->transform().localPosition() : engine::Vector3{};
    ball->transform().SetLocalScale({scale, scale, scale});
    ball->transform().SetLocalPosition(
        {centre.x - 450 + static_cast<float>(a), centre.y - 450 + static_cast<float>(b), 10});
    engine::TransformTweens::LocalMove(ball->transform(), centre, kSparkTravel);
    engine::TransformTweens::Scale(ball->transform(), 0.05f, kSparkTravel);
    // The spark is removed after 0.2 s while its 0.3 s tweens are still running, so it vanishes on
    // the way in, before it reaches the centre.
    engine::GameObject::Destroy(ball, kSparkLife);
}

void EvolutionScreenController::ShowDetails() {
    if (!lastEvolutionEntry) {
        return;
    }
    // The box is not created under this screen, so it has to be closed separately; each path to
    // Finish calls CloseDetails first.
    engine::GameObject* box = engine::Templates::Instantiate(NewMonsterInfoBox::kTemplate);
    if (!box) {
        return;
    }
    monsterInfoBox = engine::Ref<engine::GameObject>(box);
    auto* details = box->GetComponent<NewMonsterInfoBox>();
    if (details) {
        details->Load(lastEvolutionEntry->newName);
        // Gives the box its way back to DetailsOKPressed.
        details->evolutionScreenController = this;
    }
    box->transform().SetLocalPosition({0, 0, 20});
    box->transform().SetLocalScale({1, 1, 1});
}

void EvolutionScreenController::CloseDetails() {
    if (monsterInfoBox) {
        engine::GameObject::Destroy(monsterInfoBox.get());
        monsterInfoBox = nullptr;
    }
}

void EvolutionScreenController::DetailsOKPressed() {
    // The reference is cleared on closing, so a second OK during the 1 s wait cannot schedule
    // another LoadNextEvolution.
    if (!monsterInfoBox) {
        return;
    }
    CloseDetails();
    SetShown(newMonster, false);
    if (!entries.empty()) {
        Invoke("LoadNextEvolution", kNextEvolutionAfter);
        return;
    }
    Finish();
}

// The first press opens the details without waiting for the timeline. The next press goes straight
// to the following evolution, without the 1 s pause, or ends the screen when the queue is empty.
void EvolutionScreenController::spriteButtonPressed(SpriteButton&) {
    if (mustShowDetails) {
        CloseDetails();
        ShowDetails();
        mustShowDetails = false;
    } else if (entries.empty()) {
        CloseDetails();
        Finish();
    } else {
        CloseDetails();
        LoadNextEvolution();
        mustShowDetails = true;
    }
}

void EvolutionScreenController::Finish() {
    engine::GameObject* screen = &gameObject();
    // The shared reference is cleared only if it still points at this screen, so another screen
    // stored there is left alone.
    if (FieldScreenController::evolutionScreenContainer.get() == screen) {
        FieldScreenController::evolutionScreenContainer = nullptr;
    }
    engine::GameObject::Destroy(screen);
    BattleScreenController::ReturnToOwner(false);
}
