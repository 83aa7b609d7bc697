// The two canvas-matching components, which differ only in the value they give a square screen.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "platform/display/InvertCanvasMatchingWhenSquareScreen.h"

// The value is set outright, not toggled, so repeated refreshes on the same screen agree: by
// default 0 at 4:3 and 1 at 16:9.
void ChangeCanvasMatchingWhenSquareScreen::Apply() {
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && ResolutionProfile::IsMobilePlatform()) {
        canvas->SetMatchWidthOrHeight(ResolutionProfile::IsSquare() ? valueWhenSquare : valueWhenRectangular);
    }
}

void InvertCanvasMatchingWhenSquareScreen::Apply() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (canvas && ResolutionProfile::IsMobilePlatform() && ResolutionProfile::IsSquare()) {
        // Exactly 0.5 goes to 1. A blend such as 0.7 goes to 0, and the next refresh makes it 1,
        // not 0.7 again.
        canvas->SetMatchWidthOrHeight(canvas->matchWidthOrHeight() > 0.5f ? 0.0f : 1.0f);
    }
}
