// Input written in advance for tests: presses, releases and pointer moves at given frame numbers.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

#include <map>
#include <vector>

namespace engine {

// Frames are Time::frameCount values (the first frame is 1). Events of one frame apply in the order
// they were scripted. A frame already past is never applied.
class ScriptedInput {
public:
    void PressKey(int frame, Key key);
    void ReleaseKey(int frame, Key key);
    // Press at `frame`, release one frame later.
    void TapKey(int frame, Key key);
    // Moves the pointer to `position` and presses (releases) button 0 there.
    void PointerDown(int frame, Vector2 position);
    void PointerUp(int frame, Vector2 position);
    void PointerMove(int frame, Vector2 position);
    // Pointer down at `frame`, up at the same position one frame later.
    void Tap(int frame, Vector2 position);
    void Clear() { events_.clear(); }
    bool Empty() const { return events_.empty(); }

    // Feeds the events of `frame` into Input and forgets those of earlier frames.
    void Apply(int frame);

private:
    struct Event {
        enum class Kind { Key, Pointer, Move } kind;
        Key key = Key::None;
        bool down = false;
        Vector2 position;
    };
    void Add(int frame, Event event) { events_[frame].push_back(event); }

    std::map<int, std::vector<Event>> events_;
};

} // namespace engine
