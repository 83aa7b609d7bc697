// A connection to the X display for tests: finding a program's window and asking it to close, as a window
// manager does. Kept apart so that Xlib's macros (None, Bool, ...) stay out of the test files.
#pragma once

#include <string>
#include <sys/types.h>

struct _XDisplay;

class XSession {
public:
    // Opens $DISPLAY; IsOpen() is false when that fails.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool IsOpen() const { return display_ != nullptr; }
    // The shown window titled `title` that process `pid` owns; 0 when there is none (yet).
    unsigned long FindWindow(pid_t pid, const std::string& title);
    // Sends the window the close request (WM_DELETE_WINDOW) a window manager sends for the close button.
    void RequestClose(unsigned long window);

private:
    unsigned long Search(unsigned long parent, pid_t pid, const std::string& title);
    long WindowPid(unsigned long window);

    _XDisplay* display_;
};
