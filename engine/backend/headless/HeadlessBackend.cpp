#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

HeadlessBackend::HeadlessBackend() {
    Input::Reset();
}

void HeadlessBackend::WaitForNextFrame(int) {
    ++frames_;
}

void HeadlessBackend::PollInput() {
    Input::BeginFrame();
    script_.Apply(Time::frameCount());
}

} // namespace engine
