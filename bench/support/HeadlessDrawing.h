// The world of the frame benchmarks: a 1334 x 750 headless screen under a pixel camera, drawn by the
// software renderer, with a field of sprite renderers spread over it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/SoftwareScreen.h"
#include "tests/support/TestPictures.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::bench {

using Pictures = std::array<std::shared_ptr<Texture>, 3>;

// The test pictures the sprites take in turn.
inline Pictures TestPictures() {
    return {test::TestPicture("block-red"), test::TestPicture("disc-green"), test::TestPicture("peak-blue")};
}

// `count` sprites spread over the screen in a fixed pattern across 16 sorting orders.
inline std::vector<SpriteRenderer*> SpreadSprites(int count, const Pictures& pictures) {
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        object->transform().SetLocalPosition(
            {static_cast<float>((i * 97) % 1334 - 667), static_cast<float>((i * 53) % 750 - 375), 0.0f});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(pictures[static_cast<std::size_t>(i) % pictures.size()], {0.5f, 0.5f}));
        sprite->SetSortingOrder(i % 16);
        sprites.push_back(sprite);
    }
    return sprites;
}

// Some turned, some mirrored.
inline void TurnSome(const std::vector<SpriteRenderer*>& sprites) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->transform().SetLocalRotationZ(static_cast<float>((i % 8) * 15));
        sprites[i]->SetFlipX(i % 5 == 0);
    }
}

class HeadlessDrawing : public test::SoftwareScreen {
public:
    HeadlessDrawing() : SoftwareScreen(1334, 750) { AddPixelCamera(); }

    const Pictures& pictures() const { return pictures_; }

    std::vector<SpriteRenderer*> SpreadSprites(int count) { return bench::SpreadSprites(count, pictures_); }

    // Steps and draws one frame per benchmark iteration; the draw count of the last frame.
    std::size_t MeasureFrames(benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(Frame().Records().size());
        }
        return Graphics::LastFrame().Records().size();
    }

private:
    Pictures pictures_ = TestPictures();
};

} // namespace engine::bench
