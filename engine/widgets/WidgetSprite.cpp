#include "engine/widgets/WidgetSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void WidgetSprite::Draw(Renderer& renderer, const Camera& camera, float alpha) {
    DrawCommand command = Quad(camera).Whole();
    if (sprite_) {
        command.texture = sprite_->GetTexture().get();
        command.source = sprite_->SourceRect();
    }
    command.tint = color();
    command.tint.a *= alpha;
    command.label = gameObject().name();
    renderer.Draw(command);
}

} // namespace engine
