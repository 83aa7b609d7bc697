// Spawning one scheduled sprite: its holder, its frame player from the back-end's template, the
// back-end's depth, material and colour, its placement and scale factors, and its program.
#include "effects/frames/FrameAnimation.h"
#include "effects/player/SkillAnimation.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "platform/Edition.h"

namespace {

// Base values to which a sprite's z is added: a widget with z 3 gets depth 203, or 43 when behind.
// For renderers the bases lie only 9 and 15 apart, so a larger z carries a sprite into the next
// band.
constexpr int kLoadDepth = 200;
constexpr int kWidgetBehindDepth = 40;
constexpr int kRendererBehindOrder = 48;
constexpr int kRendererAllyOrder = 72;
constexpr int kRendererEnemyOrder = 57;
constexpr float kDesktopHolderScale = 0.77f;

engine::Color SpawnColor(const AnimationSpriteProperties& p) {
    return {p.tint.r, p.tint.g, p.tint.b, p.alpha};
}

} // namespace

void SkillAnimation::PerformSpriteSpawn(const AnimationSpriteProperties& p) {
    engine::GameObject* holder = engine::GameObject::Create("SpriteHolder", &transform());
    // Recorded before anything can fail. The early returns below destroy the holder but leave
    // lastSpriteTransformCreated alone, so a following overlay attaches to the last sprite that
    // did spawn.
    objectsToDestroy.emplace_back(holder);

    const char* templateName = useCanvas    ? FrameAnimation::kCanvasTemplate
                               : useWidgets ? FrameAnimation::kWidgetTemplate
                                            : FrameAnimation::kSpriteRendererTemplate;
    engine::GameObject* anim = engine::Templates::Instantiate(templateName, &holder->transform());
    FrameAnimation* player = anim ? anim->GetComponent<FrameAnimation>() : nullptr;
    if (!player) {
        engine::GameObject::Destroy(holder);
        return;
    }
    anim->SetName("ANIM");
    player->framesLimit = p.framesLimit;
    player->reverse = p.reverse;
    player->Load(p.folderName, kLoadDepth, p.deathTimer, p.pivotX, p.pivotY);
    player->speed = p.speed;
    player->times = p.times;
    // A folder without frames is dropped: nothing to draw, no program to run.
    if (!player->sprites || player->sprites->empty()) {
        engine::GameObject::Destroy(holder);
        return;
    }
    // The first frame's size is used for the whole animation.
    const auto& texture = player->sprites->front()->GetTexture();
    const int width = texture->Width();
    const int height = texture->Height();

    DrawMaterial* material = anim->GetComponent<DrawMaterial>();
    if (!material) {
        material = anim->AddComponent<DrawMaterial>();
    }
    // Read before the white material goes on, or Unsolid would have nothing but white to restore.
    defaultSpriteMaterial = material->material();
    if (p.solid) {
        material->SetMaterial(whiteMaterial);
    }
    if (player->canvasImage) {
        if (auto* rect = anim->GetComponent<engine::RectTransform>()) {
            rect->SetSize({static_cast<float>(width), static_cast<float>(height)});
        }
        player->canvasImage->SetColor(SpawnColor(p));
    } else if (player->uiSprite) {
        player->uiSprite->SetSize(width, height);
        player->uiSprite->SetDepth(overrideDepth != 0 ? overrideDepth
                                                      : p.z + (p.behind ? kWidgetBehindDepth : kLoadDepth));
        player->uiSprite->SetColor(SpawnColor(p));
    } else if (player->spriteRenderer) {
        // `behind` is tested first, so sprites behind get the same order for both sides.
        player->spriteRenderer->SetSortingOrder(p.behind    ? kRendererBehindOrder + p.z
                                                : _sideAlly ? p.z + kRendererAllyOrder
                                                            : p.z + kRendererEnemyOrder);
        player->spriteRenderer->SetColor(SpawnColor(p));
    }
    // Without a behindTransform the holder stays inside this object and the sprite still spawns.
    if (useCanvas && p.behind && behindTransform) {
        holder->transform().SetParent(behindTransform.get(), true);
    }

    engine::Transform& sprite = anim->transform();
    if (p.overlay && lastSpriteTransformCreated) {
        // Sits on its parent with the parent's size and flips, but keeps the turn it was made with.
        const float turn = sprite.rotationZ();
        sprite.SetParent(lastSpriteTransformCreated.get(), false);
        sprite.SetLocalPosition({0.0f, 0.0f, 0.0f});
        sprite.SetLocalScale({1.0f, 1.0f, 1.0f});
        sprite.SetRotationZ(turn);
    } else {
        sprite.SetLocalRotationZ(p.rotation);
        sprite.SetLocalPosition({p.x, p.y, 0.0f});
        sprite.SetLocalScale({p.flipX ? -p.scale : p.scale, p.flipY ? -p.scale : p.scale, 1.0f});
    }

    // The factors multiply. On the desktop a holder at scale 1 showing ARCANE_BLAST becomes 0.77
    // and then 0.77 + 0.35 * 0.77 = 1.0395. They go on the holder so that the sprite's own scale
    // stays as the script gave it.
    engine::Vector3 holderScale = holder->transform().localScale();
    if (Edition::IsDesktop()) {
        holderScale.x *= kDesktopHolderScale;
        holderScale.y *= kDesktopHolderScale;
    }
    const float extra = IncreaseAnimationSpriteScaleByPercentage(p.folderName);
    holderScale.x += extra * holderScale.x;
    holderScale.y += extra * holderScale.y;
    holder->transform().SetLocalScale(holderScale);

    lastSpriteTransformCreated = &sprite;

    if (p.sequence) {
        // The timeline stops with the effect object, so an effect destroyed early runs no further step.
        currentSequence = engine::Tweens::NewSequence();
        currentSequence->SetTarget(gameObject());
        // A program takes no arguments, so its step methods find the sprite and timeline through
        // these two members. Both must be set before the call, and they are cleared after it so
        // that they do not linger into the next spawn.
        currentTransform = &sprite;
        p.sequence();
        currentSequence.reset();
        currentTransform = nullptr;
    }
}
