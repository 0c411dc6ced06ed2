// Asks an X window to close: straight to the window as the WM_DELETE_WINDOW
// message a window manager's close box sends, or with --wm through the window
// manager (_NET_CLOSE_WINDOW), which then sends that message itself.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool via_wm = argc == 3 && std::strcmp(argv[1], "--wm") == 0;
    if (argc != 2 && !via_wm) {
        std::fprintf(stderr, "usage: x_close [--wm] WINDOW_ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x_close: cannot open display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[argc - 1], nullptr, 0));

    XEvent e{};
    if (via_wm) {
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2;  // from a pager or taskbar: the player's own request
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync(display, False);
        XCloseDisplay(display);
        return 0;
    }
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
