// A laid-out text kept between frames: laid out again only when its source or settings change, and
// drawn into an element's screen quad. Canvas texts and widget labels each own one.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/TextLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Renderer;

class TextBlock {
public:
    // `parse` turns `source` into runs; it is called only when something changed since the last time.
    void Update(const std::string& source, const TextLayoutSettings& settings,
                const std::function<std::vector<TextRun>()>& parse);
    // Pieces without a colour of their own take `base`; every piece takes `base`'s alpha.
    void Draw(Renderer& renderer, const ScreenQuad& quad, Color base, const std::string& label) const;

private:
    std::string source_;
    TextLayoutSettings settings_;
    bool laidOut_ = false;
    std::vector<PlacedText> pieces_;
};

} // namespace engine
