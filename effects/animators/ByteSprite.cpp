#include "effects/animators/ByteSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetSprite.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/SpriteDecoder.h"

void ByteSprite::Awake() {
    if (!bytesFile) {
        return;
    }
    // The size is read from the checked PNG header, so damaged bytes give no picture rather than a
    // texture of whatever size they claim.
    const auto sprite = ByteSprites::SpriteFromBytes(SpriteDecoder::View(*bytesFile), pivot);
    if (!sprite) {
        return;
    }
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* widget = GetComponent<engine::WidgetSprite>()) {
        widget->SetSprite(sprite);
        widget->SetSize(sprite->GetTexture()->Width(), sprite->GetTexture()->Height());
    }
}
