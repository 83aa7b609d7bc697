// One sprite that an effect script schedules: where and when it spawns, how it is drawn and its program.
#pragma once

#include "engine/render/Color.h"

#include <functional>
#include <string>

// A sprite's program: a short routine that calls the effect player's step methods while the sprite
// spawns. Several sprites may share one; it may carry values the script drew when it scheduled the sprite.
using AnimationSequence = std::function<void()>;

struct AnimationSpriteProperties {
    // "ANIMATIONS/<name>" for a frame sequence, "SPRITES/<name>" for a still picture.
    std::string folderName;
    // Seconds on the effect object's clock at which the sprite spawns.
    float scheduleFor = 0.0f;
    // Seconds per frame.
    float speed = 0.04f;
    // Life of the frame player from spawn: the sprite goes once its passes are done and this has run out.
    float deathTimer = 0.0f;
    // Degrees about the sprite's own z axis, applied once at spawn.
    float rotation = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // Added to the widget depth or sorting order.
    int z = 0;
    float scale = 1.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    bool flipX = false;
    bool flipY = false;
    // Drawn behind the monsters.
    bool behind = false;
    // Only r, g and b are used; the drawn alpha is `alpha`.
    engine::Color tint = engine::Color::White();
    float alpha = 1.0f;
    bool reverse = false;
    int times = 1;
    int framesLimit = -1;
    AnimationSequence sequence;
    // Spawn drawn with the white material.
    bool solid = false;
    // Attach to the previously spawned sprite.
    bool overlay = false;
};

struct AnimationSprite {
    AnimationSpriteProperties properties;
};
