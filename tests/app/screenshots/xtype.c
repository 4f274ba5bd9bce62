/* Types texts, Tab and Return, moves the pointer and clicks on the X display, through XTest (screenshot helper). */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <unistd.h>
extern int XTestFakeKeyEvent(Display*, unsigned int, Bool, unsigned long);
extern int XTestFakeButtonEvent(Display*, unsigned int, Bool, unsigned long);

static void key(Display* d, KeySym s, int shift) {
    KeyCode sh = XKeysymToKeycode(d, XK_Shift_L);
    KeyCode k = XKeysymToKeycode(d, s);
    if (shift) XTestFakeKeyEvent(d, sh, True, 0);
    XTestFakeKeyEvent(d, k, True, 0);
    XTestFakeKeyEvent(d, k, False, 0);
    if (shift) XTestFakeKeyEvent(d, sh, False, 0);
    XFlush(d);
    usleep(30000);
}

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "PTR") && i + 2 < argc) {
            XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, atoi(argv[i + 1]), atoi(argv[i + 2]));
            XFlush(d);
            i += 2;
            continue;
        }
        if (!strcmp(argv[i], "CLICK")) {
            XTestFakeButtonEvent(d, 1, True, 0);
            XTestFakeButtonEvent(d, 1, False, 0);
            XFlush(d);
            usleep(300000);
            continue;
        }
        if (!strcmp(argv[i], "TAB")) { key(d, XK_Tab, 0); continue; }
        if (!strcmp(argv[i], "RET")) { key(d, XK_Return, 0); continue; }
        for (const char* c = argv[i]; *c; ++c) {
            char buf[2] = {*c, 0};
            KeySym s = XStringToKeysym(buf);
            int shift = (*c >= 'A' && *c <= 'Z');
            if (*c >= '0' && *c <= '9') s = XK_0 + (*c - '0');
            key(d, s, shift);
        }
    }
    XCloseDisplay(d);
    return 0;
}
