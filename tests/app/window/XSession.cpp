/*
 * Finds the window of a process by walking the X window tree down from the root, and posts close
 * messages to it. FindWindow hands the root to Search, which tests each child before descending
 * into it. WindowPid supplies the owner check. RequestClose needs an open display and a window
 * that FindWindow returned.
 */
#include "tests/app/window/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Windows come and go while the tree is walked (SDL makes short-lived helper windows); a request about a
// window that is already gone fails, and the walk goes on instead of Xlib ending the process.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}
} // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    // Xlib keeps one error handler per process, not per connection, so this stays in force after
    // the session closes.
    XSetErrorHandler(IgnoreError);
}

XSession::~XSession() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

long XSession::WindowPid(unsigned long window) {
    // True asks only for an existing atom; None then leaves the pid at -1, which matches no
    // process.
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (pidAtom != None &&
        XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32) {
        // Xlib returns format 32 data as longs, even where a long has 64 bits.
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) {
        XFree(data);
    }
    return pid;
}

unsigned long XSession::Search(unsigned long parent, pid_t pid, const std::string& title) {
    Window root = None;
    Window parentOut = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, parent, &root, &parentOut, &children, &count)) {
        return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, children[i], &name) && name && title == name && WindowPid(children[i]) == pid &&
            XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
            found = children[i];
        }
        if (name) {
            XFree(name);
        }
        // Window managers often wrap a window in a frame, so it may lie deeper than the root's
        // children.
        if (found == None) {
            found = Search(children[i], pid, title);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

unsigned long XSession::FindWindow(pid_t pid, const std::string& title) {
    return display_ ? Search(DefaultRootWindow(display_), pid, title) : None;
}

void XSession::RequestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // XSendEvent only queues the message; without the flush it could wait here while the caller
    // waits for the process to end.
    XFlush(display_);
}
