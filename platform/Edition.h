// Which edition runs: the desktop edition, or the phone and tablet editions. Start-up chooses once before
// the first scene; screens and stores ask here instead of reading the desktop switch themselves.
#pragma once

class Edition {
public:
    Edition() = delete;

    static bool IsDesktop();
    // Start-up's choice (and a test's, through its own helper).
    static void Select(bool desktop);
};
