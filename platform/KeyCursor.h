// The desktop cursor as a screen's own code meets it outside its key handling: the phone and tablet
// editions have no cursor, so each call does nothing there.
#pragma once

class KeyCursor {
public:
    KeyCursor() = delete;

    static void Clear();
};
