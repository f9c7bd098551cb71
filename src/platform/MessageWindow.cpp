/*
 * Shows a message with an OK button in a plain Xlib window. Show opens its own display connection,
 * turns the text into Latin-1 lines, derives the window and button sizes from the font, and then
 * runs its own event loop until the player confirms or closes the window. Box carries the
 * connection, font and layout from that setup to the drawing and the hit test. Show blocks its
 * caller for all that time and returns false only when no display or font could be had.
 */
#include "platform/MessageWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/TextConvert.h"

namespace {

constexpr int kMargin = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMinWidth = 240;
// Lines longer than this are cut: the window stays on the screen.
constexpr size_t kMaxLineChars = 200;
constexpr size_t kMaxLines = 40;

// The core fonts speak Latin-1; anything beyond shows as '?'.
std::string Latin1(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

// Splits at '\n' and keeps empty lines: "a\n\nb" gives "a", "" and "b". Empty text still gives one
// empty line. Whatever follows the fortieth line is dropped.
std::vector<std::string> Lines(const std::u16string& text) {
    std::vector<std::string> lines;
    std::string all = Latin1(text);
    size_t start = 0;
    while (lines.size() < kMaxLines) {
        const size_t end = all.find('\n', start);
        std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() > kMaxLineChars) line.resize(kMaxLineChars);
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Holds plain Xlib handles and has no destructor; Show releases them itself on its ways out.
struct Box {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    XFontStruct* font = nullptr;
    std::vector<std::string> lines;
    int width = 0, height = 0;
    int lineHeight = 0;
    int buttonX = 0, buttonY = 0;

    bool InButton(int x, int y) const {
        // The right and bottom edges are exclusive: with buttonX = 80 the button covers x from 80
        // to 159.
        return x >= buttonX && x < buttonX + kButtonWidth && y >= buttonY && y < buttonY + kButtonHeight;
    }

    // Repaints the whole window from the stored lines, as the X server need not keep the contents
    // of a covered window. The font, graphics context and layout must be set before the first
    // call.
    void Draw() {
        const unsigned long black = BlackPixel(display, DefaultScreen(display));
        const unsigned long white = WhitePixel(display, DefaultScreen(display));
        XSetForeground(display, gc, white);
        XFillRectangle(display, window, gc, 0, 0, width, height);
        XSetForeground(display, gc, black);
        // XDrawString takes the baseline, not the top of the text, so the first line starts lower
        // by the font's ascent.
        int y = kMargin + font->ascent;
        for (const std::string& line : lines) {
            XDrawString(display, window, gc, kMargin, y, line.data(), static_cast<int>(line.size()));
            y += lineHeight;
        }
        // XDrawRectangle covers one pixel more than the given width and height, hence the -1. The
        // inner frame starts 2 pixels in and is 76 pixels wide, which leaves 2 pixels on the other
        // side as well.
        XDrawRectangle(display, window, gc, buttonX, buttonY, kButtonWidth - 1, kButtonHeight - 1);
        XDrawRectangle(display, window, gc, buttonX + 2, buttonY + 2, kButtonWidth - 5, kButtonHeight - 5);
        static const char ok[] = "OK";
        const int okWidth = XTextWidth(font, ok, 2);
        // Centres the text in the button. With ascent 11 and descent 2 the baseline lies (26 + 11
        // - 2) / 2 = 17 pixels below the button's top, so the letters take rows 6 to 18 of 26.
        XDrawString(display, window, gc, buttonX + (kButtonWidth - okWidth) / 2,
                    buttonY + (kButtonHeight + font->ascent - font->descent) / 2, ok, 2);
        XFlush(display);
    }
};

} // namespace

bool MessageWindow::DisplayWanted() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // SDL's dummy driver means a run without windows, so no message window may block it even if
    // DISPLAY is set.
    return !(driver && std::strcmp(driver, "dummy") == 0);
}

bool MessageWindow::Show(const std::u16string& title, const std::u16string& text) {
    Box box;
    box.display = XOpenDisplay(nullptr);
    if (!box.display) return false;
    Display* d = box.display;
    box.font = XLoadQueryFont(d, "fixed");
    // Any font the server has will do if "fixed" is missing, since the layout is measured from the
    // font that was loaded.
    if (!box.font) box.font = XLoadQueryFont(d, "*");
    if (!box.font) {
        XCloseDisplay(d);
        return false;
    }
    const int screen = DefaultScreen(d);
    box.lines = Lines(text);
    box.lineHeight = box.font->ascent + box.font->descent + 2;
    int textWidth = 0;
    for (const std::string& line : box.lines)
        textWidth = std::max(textWidth, XTextWidth(box.font, line.data(), static_cast<int>(line.size())));
    // At least kMinWidth and at most the screen's width; the second limit wins, and longer lines
    // are then clipped by the window.
    box.width = std::min(std::max(kMinWidth, textWidth + 2 * kMargin), DisplayWidth(d, screen));
    // From top to bottom: margin, lines, margin, button, margin. Three lines of 15 pixels give 20
    // + 45 + 20 + 26 + 20 = 131, which puts the button's top at 131 - 20 - 26 = 85.
    box.height = kMargin + static_cast<int>(box.lines.size()) * box.lineHeight + kMargin + kButtonHeight + kMargin;
    box.buttonX = (box.width - kButtonWidth) / 2;
    box.buttonY = box.height - kMargin - kButtonHeight;

    const int x = std::max(0, (DisplayWidth(d, screen) - box.width) / 2);
    const int y = std::max(0, (DisplayHeight(d, screen) - box.height) / 2);
    box.window = XCreateSimpleWindow(d, RootWindow(d, screen), x, y, box.width, box.height, 1,
                                     BlackPixel(d, screen), WhitePixel(d, screen));
    const std::string name = TextConvert::ToUtf8(title);
    // The title is set twice: as Latin-1 for window managers that know only the old property, and
    // below as UTF-8, which keeps all characters.
    XStoreName(d, box.window, Latin1(title).c_str());
    XChangeProperty(d, box.window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));
    const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Format 32 means an array of C longs to Xlib, whatever their size; an Atom has that type's
    // width, so its address can be passed directly.
    XChangeProperty(d, box.window, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
        hints->flags = PPosition | PMinSize | PMaxSize;
        hints->x = x;
        hints->y = y;
        // Equal minimum and maximum sizes ask the window manager not to let the player resize the
        // window, as the layout is computed once.
        hints->min_width = hints->max_width = box.width;
        hints->min_height = hints->max_height = box.height;
        XSetWMNormalHints(d, box.window, hints);
        XFree(hints);
    }
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Makes the close button send a ClientMessage; without this the window manager may simply cut
    // the connection, and Xlib's default reaction to that ends the program.
    XSetWMProtocols(d, box.window, &deleteWindow, 1);
    // Chosen before the window is mapped, so that the first Expose, which brings the first
    // drawing, is not missed.
    XSelectInput(d, box.window, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask);
    box.gc = XCreateGC(d, box.window, 0, nullptr);
    XSetFont(d, box.gc, box.font->fid);
    XMapRaised(d, box.window);
    XFlush(d);

    bool done = false;
    bool pressedInButton = false;
    while (!done) {
        XEvent event;
        XNextEvent(d, &event);
        switch (event.type) {
        case Expose:
            // Exposed areas come as a series whose count falls to 0; one full repaint at the last
            // of them is enough.
            if (event.xexpose.count == 0) box.Draw();
            break;
        case KeyPress: {
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter || key == XK_Escape || key == XK_space) done = true;
            break;
        }
        case ButtonPress:
            // Remembers where the press began: a click counts only if the left button goes down
            // and up again inside the OK button, so dragging off it cancels.
            pressedInButton = event.xbutton.button == Button1 && box.InButton(event.xbutton.x, event.xbutton.y);
            break;
        case ButtonRelease:
            if (pressedInButton && event.xbutton.button == Button1 && box.InButton(event.xbutton.x, event.xbutton.y))
                done = true;
            pressedInButton = false;
            break;
        case ClientMessage:
            // The atom is compared because other client messages may arrive as well.
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) done = true;
            break;
        default:
            break;
        }
    }
    // The graphics context, window and font belong to the connection, so they are freed before it
    // is closed.
    XFreeGC(d, box.gc);
    XDestroyWindow(d, box.window);
    XFreeFont(d, box.font);
    XCloseDisplay(d);
    return true;
}
