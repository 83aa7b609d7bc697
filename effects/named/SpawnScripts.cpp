/*
 * Turns a SpawnScript value into a delegate that animates one spawned sprite. Make returns null
 * for None, builds a fresh closure for the two scatters and looks the rest up in a table of plain
 * functions. A delegate, when run, makes a local Program, which notes the sprite's starting
 * position and scale, and lays out all its moves, turns and fades on one sequence at once. Only
 * the scatters keep state from one run to the next.
 */
#include "effects/named/SpawnScripts.h"

#include "engine/random/Random.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <map>
#include <memory>

namespace {

using engine::TransformTweens;
using engine::Vector3;

// One tween sequence on a spawned sprite: Then steps follow each other from the spawn, At steps start a
// given time after the spawn. End values are taken from the sprite as it is when the script runs.
class Program {
public:
    // The start values are read before any step is added, so offsets such as y0 + 150 count from
    // the spawn position even for a step that runs after other moves. SetTarget binds the sequence
    // to the sprite.
    explicit Program(engine::GameObject& object)
        : t(object.transform()), renderer(object.GetComponent<engine::SpriteRenderer>()), x0(t.localPosition().x),
          y0(t.localPosition().y), sx0(t.localScale().x), sy0(t.localScale().y), seq_(engine::Tweens::NewSequence()) {
        seq_->SetTarget(object);
    }

    // Every script here adds its Then steps before any At step that takes time, so the start of a
    // Then step does not depend on how an append treats a longer insertion. Keep that order when
    // adding steps.
    Program& Then(std::shared_ptr<engine::Tween> tween) {
        seq_->Append(std::move(tween));
        return *this;
    }
    Program& At(float time, std::shared_ptr<engine::Tween> tween) {
        seq_->Insert(time, std::move(tween));
        return *this;
    }
    Program& Wait(float seconds) {
        seq_->AppendInterval(seconds);
        return *this;
    }
    // Only the alpha moves. A sprite without a renderer gets an empty pause of the same length.
    std::shared_ptr<engine::Tween> Fade(float alpha, float seconds) {
        // The setter does nothing, but the step still takes up its seconds, so callers can chain a
        // fade without checking for a renderer.
        if (!renderer) {
            return engine::Tweens::To<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, seconds);
        }
        return engine::ColorTweens::Alpha(*renderer, alpha, seconds);
    }
    std::shared_ptr<engine::Tween> MoveX(float x, float s) { return TransformTweens::LocalMoveX(t, x, s); }
    std::shared_ptr<engine::Tween> MoveY(float y, float s) { return TransformTweens::LocalMoveY(t, y, s); }
    std::shared_ptr<engine::Tween> Move(float x, float y, float s) {
        return TransformTweens::LocalMove(t, {x, y, t.localPosition().z}, s);
    }
    std::shared_ptr<engine::Tween> Scale(Vector3 to, float s) { return TransformTweens::Scale(t, to, s); }
    std::shared_ptr<engine::Tween> Scale(float to, float s) { return TransformTweens::Scale(t, to, s); }
    std::shared_ptr<engine::Tween> ScaleY(float to, float s) { return TransformTweens::ScaleY(t, to, s); }
    std::shared_ptr<engine::Tween> RotateTo(float z, float s) { return TransformTweens::LocalRotateZ(t, z, s); }
    std::shared_ptr<engine::Tween> Turn(float by, float s) {
        return TransformTweens::LocalRotateZ(t, by, s, engine::RotateMode::Relative);
    }

    engine::Transform& t;
    engine::SpriteRenderer* renderer;
    const float x0, y0, sx0, sy0;

private:
    std::shared_ptr<engine::Sequence> seq_;
};

// The punch-ins: turned at right angles, they grow in, hold, fade, and turn back alongside.
void PunchInRotatedFirst(engine::GameObject& o, float scale, float grow, float fade, float turnBack) {
    // With PunchIn1's numbers the sprite grows until 0.1 s, holds until 0.3 s and fades until 1.3
    // s, while the turn back runs from 0.1 to 0.22 s. PunchIn2 grows for 0.15 s, so its turn back
    // starts before the growth is done.
    Program p(o);
    p.Then(p.RotateTo(90.0f, 0.0f)).Then(p.Scale(scale, grow)).Wait(0.2f).Then(p.Fade(0.0f, fade));
    p.At(0.1f, p.RotateTo(0.0f, turnBack));
}
void PunchInTurnedAlongside(engine::GameObject& o, float scale) {
    Program p(o);
    p.Then(p.Scale(scale, 0.2f)).Wait(0.2f).Then(p.Fade(0.0f, 1.0f));
    p.At(0.0f, p.RotateTo(90.0f, 0.0f));
    // Starting a millisecond after the instant turn to 90 degrees keeps the two rotations from
    // falling on the same moment.
    p.At(0.001f, p.RotateTo(0.0f, 0.2f));
}
void Jaw(engine::GameObject& o, float bite, float back, float backSeconds) {
    Program p(o);
    // Both targets are measured from y0, not from each other: JawUp goes to y0 + 130 and then to
    // y0 - 15, a return stroke of 145. Its fade starts at 0.15 + 0.1 + 0.35 = 0.6 s.
    p.Then(p.MoveY(p.y0 + bite, 0.15f)).Then(p.MoveY(p.y0 + back, backSeconds)).Wait(0.35f);
    p.Then(p.Fade(0.0f, 0.5f));
}
void SplashPop(engine::GameObject& o, float scale) {
    Program p(o);
    p.At(0.0f, p.Fade(0.7f, 0.0f));
    p.Then(p.Scale(scale, 0.08f)).Wait(0.35f).Then(p.Fade(0.0f, 0.6f));
}
// Appears at once transparent, fades in over `in`, moves by (dx, dy), fades out at `outAt` over `out`.
void FlyIn(engine::GameObject& o, float dx, float dy, float moveSeconds, float in, float outAt, float out,
           float waitFirst = 0.0f) {
    Program p(o);
    if (waitFirst > 0.0f) {
        p.Wait(waitFirst);
    }
    // waitFirst delays only the move, because the fades are placed from the spawn. StingFly fades
    // in by 0.15 s, moves from 0.2 to 0.45 s and fades out from 0.8 to 1.3 s.
    p.Then(p.Move(p.x0 + dx, p.y0 + dy, moveSeconds));
    p.At(0.0f, p.Fade(0.0f, 0.0f)).At(0.0f, p.Fade(1.0f, in)).At(outAt, p.Fade(0.0f, out));
}
void CloudSwell(engine::GameObject& o, bool add) {
    Program p(o);
    p.At(0.0f, p.Fade(0.0f, 0.0f));
    // The add variant grows from the sprite's own scale, the other goes to a fixed 2.2 whatever
    // the start: from 1 they end at 1.25 and 2.2. The fade is over at 1.3 s, so the sprite
    // vanishes while still swelling.
    p.Then(add ? p.Scale(Vector3{p.sx0 + 0.25f, p.sy0 + 0.25f, 0.25f}, 2.2f) : p.Scale(2.2f, 2.2f));
    p.At(0.0f, p.Fade(1.0f, 0.1f)).At(0.8f, p.Fade(0.0f, 0.5f));
}
void NoteDrift(engine::GameObject& o, float outAt, float across, float hop, float hopGap) {
    Program p(o);
    p.At(0.0f, p.Fade(0.0f, 0.0f)).At(0.0f, p.Fade(1.0f, 0.05f)).At(outAt, p.Fade(0.0f, 0.5f));
    p.At(0.0f, p.MoveX(p.x0 + 420.0f, across));
    // Up, down and up again, each hop starting hopGap after the last. hopGap has to be at least
    // hop, or two moves would drive y at once; NoteDrift1 uses 0.7 and 0.65, which leaves a rest
    // of 0.05 s.
    p.At(0.0f, p.MoveY(p.y0 + 150.0f, hop))
        .At(hopGap, p.MoveY(p.y0, hop))
        .At(2.0f * hopGap, p.MoveY(p.y0 + 150.0f, hop));
}
// The three turns of a round sum to zero, so the sprite ends at the angle it began with. A round
// lasts four times `seconds`: Stare's ten rounds at 0.02 take 0.8 s.
void Shake(Program& p, int times, float turn, float seconds) {
    for (int n = 0; n < times; ++n) {
        p.Then(p.Turn(turn, seconds)).Then(p.Turn(-2.0f * turn, 2.0f * seconds)).Then(p.Turn(turn, seconds));
    }
}
void Roar(engine::GameObject& o, float outAt) {
    Program p(o);
    // The target is absolute, so it replaces the size and flip the sprite spawned with; the
    // negative x leaves it mirrored.
    p.Then(p.Scale(Vector3{-1.6f, 1.6f, 1.6f}, 0.05f));
    Shake(p, 9, -10.0f, 0.03f);
    p.At(0.0f, p.Fade(0.0f, 0.0f)).At(0.0f, p.Fade(1.0f, 0.1f)).At(outAt, p.Fade(0.0f, 0.5f));
}
void CloseIn(engine::GameObject& o, float dx, float dy) {
    Program p(o);
    p.Then(p.Move(p.x0 + dx, p.y0 + dy, 0.25f)).Wait(0.55f).Then(p.Fade(0.0f, 0.25f));
}

// A rock or icicle thrown up and out to one side; each call throws to the other side than the last.
AnimationEngine::AnimationDelegate Scatter(int maxTurn, float turnSeconds) {
    // Held by shared pointer so that the flag outlives this call and copies of the delegate
    // alternate sides together.
    auto right = std::make_shared<bool>(true);
    return [right, maxTurn, turnSeconds](engine::GameObject& o) {
        Program p(o);
        p.At(0.0f, p.Turn(static_cast<float>(engine::Random::Range(-maxTurn, maxTurn)), turnSeconds));
        p.At(0.0f, p.MoveY(p.y0 + engine::Random::Range(60.0f, 120.0f), 0.12f));
        // The rise is over at 0.12 s, so the sprite hangs until this fall begins. It is
        // transparent by 0.5 s, before the fall ends at 0.7 s.
        p.At(0.25f, p.MoveY(p.y0 - engine::Random::Range(170.0f, 240.0f), 0.45f));
        p.At(0.4f, p.Fade(0.0f, 0.1f));
        const float m = static_cast<float>(engine::Random::Range(100, 260));
        const float d = engine::Random::Range(0.4f, 0.6f);
        p.At(0.0f, p.MoveX(*right ? p.x0 + m : p.x0 - m, d));
        *right = !*right;
    };
}

using Script = void (*)(engine::GameObject&);

const std::map<SpawnScript, Script>& Stateless() {
    // Built once, on the first call. The lambdas capture nothing, which lets them convert to plain
    // function pointers, so random values have to be drawn inside the body at each run.
    static const std::map<SpawnScript, Script> scripts = {
        {SpawnScript::Rise,
         [](engine::GameObject& o) {
             Program p(o);
             p.Then(p.MoveY(p.y0 + 150.0f, 1.5f)).At(0.0f, p.Scale(1.5f, 1.2f));
         }},
        {SpawnScript::PunchIn1, [](engine::GameObject& o) { PunchInRotatedFirst(o, 1.0f, 0.1f, 1.0f, 0.12f); }},
        {SpawnScript::PunchIn2, [](engine::GameObject& o) { PunchInRotatedFirst(o, 0.6f, 0.15f, 1.4f, 0.16f); }},
        {SpawnScript::PunchIn3, [](engine::GameObject& o) { PunchInTurnedAlongside(o, 1.0f); }},
        {SpawnScript::PunchIn4, [](engine::GameObject& o) { PunchInTurnedAlongside(o, 0.9f); }},
        {SpawnScript::JawUp, [](engine::GameObject& o) { Jaw(o, 130.0f, -15.0f, 0.1f); }},
        {SpawnScript::JawDown, [](engine::GameObject& o) { Jaw(o, -130.0f, 15.0f, 0.11f); }},
        {SpawnScript::ColumnGrow,
         [](engine::GameObject& o) {
             Program p(o);
             p.Then(p.ScaleY(1.6f, 0.3f)).Wait(0.35f).Then(p.Fade(0.0f, 0.6f));
         }},
        {SpawnScript::SplashPop1, [](engine::GameObject& o) { SplashPop(o, 1.25f); }},
        {SpawnScript::SplashPop2, [](engine::GameObject& o) { SplashPop(o, 1.65f); }},
        {SpawnScript::SplashPop3, [](engine::GameObject& o) { SplashPop(o, 1.45f); }},
        {SpawnScript::RockFall1,
         [](engine::GameObject& o) {
             Program p(o);
             p.Then(p.MoveY(p.y0 - 350.0f, 0.45f)).At(0.0f, p.Fade(1.0f, 0.2f)).At(0.1f, p.Fade(0.0f, 0.35f));
         }},
        {SpawnScript::RockFall2,
         [](engine::GameObject& o) {
             Program p(o);
             p.Then(p.MoveY(p.y0 - 350.0f, 0.4f)).At(0.0f, p.Fade(1.0f, 0.1f)).At(0.15f, p.Fade(0.0f, 0.2f));
             // The random start angle is set at once, and the relative turn below adds to it. That
             // turn runs until 0.6 s, past the end of the fade at 0.35 s.
             p.At(0.0f, p.RotateTo(static_cast<float>(engine::Random::Range(-360, 360)), 0.0f));
             p.At(0.1f, p.Turn(static_cast<float>(engine::Random::Range(-360, 360)), 0.5f));
         }},
        {SpawnScript::PelletFly,
         [](engine::GameObject& o) {
             Program p(o);
             p.At(0.0f, p.Fade(0.7f, 0.0f));
             p.Then(p.Move(p.x0 + 350.0f, p.y0 + 70.0f, 0.21f)).Then(p.Fade(0.0f, 0.15f));
         }},
        {SpawnScript::DriftRight, [](engine::GameObject& o) { FlyIn(o, 320.0f, 0.0f, 1.5f, 0.3f, 0.7f, 0.3f); }},
        {SpawnScript::DriftLeft, [](engine::GameObject& o) { FlyIn(o, -320.0f, 0.0f, 1.5f, 0.1f, 0.7f, 0.3f); }},
        {SpawnScript::ThornFly, [](engine::GameObject& o) { FlyIn(o, 320.0f, -280.0f, 0.15f, 0.1f, 0.8f, 0.5f); }},
        {SpawnScript::StingFly,
         [](engine::GameObject& o) { FlyIn(o, 210.0f, -210.0f, 0.25f, 0.15f, 0.8f, 0.5f, 0.2f); }},
        {SpawnScript::DrillFly, [](engine::GameObject& o) { FlyIn(o, 180.0f, -180.0f, 0.25f, 0.15f, 0.75f, 0.2f); }},
        {SpawnScript::CloudSwell, [](engine::GameObject& o) { CloudSwell(o, false); }},
        {SpawnScript::CloudSwellAdd, [](engine::GameObject& o) { CloudSwell(o, true); }},
        {SpawnScript::NoteDrift1, [](engine::GameObject& o) { NoteDrift(o, 1.7f, 2.5f, 0.65f, 0.7f); }},
        {SpawnScript::NoteDrift2, [](engine::GameObject& o) { NoteDrift(o, 0.6f, 1.75f, 0.32f, 0.35f); }},
        {SpawnScript::Stare,
         [](engine::GameObject& o) {
             Program p(o);
             Shake(p, 10, 10.0f, 0.02f);
             p.At(0.0f, p.Fade(0.0f, 0.0f)).At(0.0f, p.Fade(1.0f, 0.1f)).At(1.0f, p.Fade(0.0f, 0.5f));
             p.At(0.0f, p.ScaleY(2.0f, 0.15f));
         }},
        {SpawnScript::Roar1, [](engine::GameObject& o) { Roar(o, 0.8f); }},
        {SpawnScript::Roar2, [](engine::GameObject& o) { Roar(o, 0.6f); }},
        {SpawnScript::AuraFade,
         [](engine::GameObject& o) {
             Program p(o);
             if (p.renderer) {
                 // This replaces the whole colour, so a tint gives way to white, while AuraFadeDim
                 // moves only the alpha and keeps the tint.
                 p.renderer->SetColor({1.0f, 1.0f, 1.0f, 0.9f});
             }
             p.At(0.65f, p.Fade(0.0f, 0.35f));
         }},
        {SpawnScript::AuraFadeDim,
         [](engine::GameObject& o) {
             Program p(o);
             p.At(0.0f, p.Fade(0.7f, 0.0f)).At(0.65f, p.Fade(0.0f, 0.35f));
         }},
        {SpawnScript::BubbleRise,
         [](engine::GameObject& o) {
             Program p(o);
             p.Then(p.MoveY(p.y0 + 250.0f, 1.6f)).At(0.9f, p.Fade(0.0f, 0.5f));
         }},
        {SpawnScript::CloseIn1, [](engine::GameObject& o) { CloseIn(o, 105.0f, -102.0f); }},
        {SpawnScript::CloseIn2, [](engine::GameObject& o) { CloseIn(o, -105.0f, -102.0f); }},
        {SpawnScript::CloseIn3, [](engine::GameObject& o) { CloseIn(o, 105.0f, 102.0f); }},
        {SpawnScript::CloseIn4, [](engine::GameObject& o) { CloseIn(o, -105.0f, 102.0f); }},
    };
    return scripts;
}

} // namespace

AnimationEngine::AnimationDelegate SpawnScripts::Make(SpawnScript script) {
    // Each value other than None and the two scatters needs a row in the table, because the lookup
    // at the end throws when there is none.
    switch (script) {
    case SpawnScript::None:
        return nullptr;
    case SpawnScript::RockScatter:
        return Scatter(360, 0.5f);
    case SpawnScript::IcicleScatter:
        return Scatter(1080, 1.5f);
    default:
        break;
    }
    // The stateless scripts are plain functions: one shared instance each.
    return Stateless().at(script);
}
