/*
 * Keeps the last copied text in a process-local string and, when SDL has an X11 window, shares it
 * through the CLIPBOARD selection. Copying stores the text and claims the selection; requests from
 * other clients then arrive through HandleEvent, which answers them from the stored string.
 * Pasting reads that string directly while this window owns the selection, and otherwise asks the
 * owner for UTF-8, then for Latin-1. SetText switches on the window-manager events that requests
 * depend on, so the event loop has to hand those to HandleEvent.
 */
#include "platform/Clipboard.h"

#include <SDL/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#endif

namespace {

// What we copied last; also the whole clipboard when there is no X11 display.
std::string& LocalText()
{
    static std::string text;
    return text;
}

// While set, CurrentSession fails, which leaves SetText and GetText with LocalText alone.
bool g_localOnly = false;

#if defined(SDL_VIDEO_DRIVER_X11)

// SDL's display and window, with the lock SDL asks callers to hold around Xlib calls.
struct X11Session {
    Display* display = nullptr;
    Window window = 0;
    void (*lock)() = nullptr;
    void (*unlock)() = nullptr;

    void Lock() const { if (lock) lock(); }
    void Unlock() const { if (unlock) unlock(); }
    Atom Intern(const char* name) const { return XInternAtom(display, name, False); }
};

// Succeeds only with a video surface, the X11 subsystem and a non-null display and window. On
// false the session must not be used.
bool CurrentSession(X11Session& session)
{
    if (g_localOnly || !SDL_GetVideoSurface())
        return false;
    SDL_SysWMinfo info;
    // SDL_GetWMInfo reads the version from the structure, so it has to be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return false;
    session.display = info.info.x11.display;
    session.window = info.info.x11.window;
    session.lock = info.info.x11.lock_func;
    session.unlock = info.info.x11.unlock_func;
    return session.display && session.window;
}

// Unlocks at the end of the scope, early returns included. It keeps a reference, so the session
// must outlive it.
class SessionLock {
public:
    explicit SessionLock(const X11Session& s) : _s(s) { _s.Lock(); }
    ~SessionLock() { _s.Unlock(); }
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

private:
    const X11Session& _s;
};

// Latin-1 text (the STRING target) as UTF-8.
std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Values from 0x80 up take two bytes: 0xE9 becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
            // 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 as Latin-1 for clients that ask for STRING; what Latin-1 cannot hold becomes "?".
std::string Utf8ToLatin1(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence, which is skipped as a whole so that one
        // character yields one "?". A stray continuation byte counts as length 1.
        int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (length == 2 && i + 1 < text.size()) {
            // 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9, which fits in a byte; 0xC4 0x80 gives 0x100
            // and becomes "?".
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            out += code < 0x100 ? static_cast<char>(code) : '?';
        } else {
            out += '?';
        }
        i += static_cast<size_t>(length);
    }
    return out;
}

// Waits for the owner's answer to our conversion request; false when none came in time.
bool WaitForSelectionNotify(const X11Session& s, XEvent& answer)
{
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        {
            SessionLock lock(s);
            // Takes only this window's SelectionNotify out of the queue; other events stay there
            // for SDL.
            if (XCheckTypedWindowEvent(s.display, s.window, SelectionNotify, &answer))
                return true;
        }
        // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps.
        const Uint32 waited = SDL_GetTicks() - start;
        if (waited >= Clipboard::kAnswerWaitMs)
            return false;
        const int fd = ConnectionNumber(s.display);
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        // Sleeps at most 10 ms, so the deadline is checked again even if nothing arrives. The
        // display lock is not held during the sleep.
        timeval timeout{0, 10000};
        select(fd + 1, &read, nullptr, nullptr, &timeout);
        SessionLock lock(s);
        XFlush(s.display);
        // Reads what arrived into Xlib's queue without taking SDL's events out of it.
        XEventsQueued(s.display, QueuedAfterReading);
    }
}

// Asks the selection's owner for its text as target; false when it refused or did not answer.
bool RequestText(const X11Session& s, Atom target, std::string& text)
{
    const Atom clipboard = s.Intern("CLIPBOARD");
    const Atom property = s.Intern("ORVEX_CLIPBOARD");
    {
        SessionLock lock(s);
        // Removes what an earlier request may have left, so the data read below belongs to this
        // one.
        XDeleteProperty(s.display, s.window, property);
        XConvertSelection(s.display, clipboard, target, property, s.window, CurrentTime);
        XFlush(s.display);
    }
    XEvent answer;
    if (!WaitForSelectionNotify(s, answer) || answer.xselection.property == None)
        return false;

    SessionLock lock(s);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units: kMaxBytes / 4 = 262144 units is 1 MiB. True deletes
    // the property once it has been read to its end.
    const int status = XGetWindowProperty(s.display, s.window, property, 0, Clipboard::kMaxBytes / 4, True,
                                          AnyPropertyType, &type, &format, &count, &remaining, &data);
    bool ok = false;
    // Texts sent in pieces (INCR) are larger than anything an input holds: refused.
    if (status == Success && data && format == 8 && type != s.Intern("INCR")) {
        // With format 8 the count is in bytes. The text is copied here because Xlib's buffer is
        // freed below.
        text.assign(reinterpret_cast<const char*>(data), count);
        ok = true;
    }
    if (data)
        XFree(data);
    return ok;
}

// Sends a SelectionNotify whatever the target, because the requestor waits for one; a property of
// None in it means refusal.
void AnswerRequest(const X11Session& s, const XSelectionRequestEvent& request)
{
    const Atom targets = s.Intern("TARGETS");
    const Atom utf8 = s.Intern("UTF8_STRING");
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = request.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Old clients name no property: the target's name is used then.
    Atom property = request.property == None ? request.target : request.property;

    SessionLock lock(s);
    if (request.target == targets) {
        // Xlib takes format 32 data as an array of longs, which is what Atom is, also where a long
        // has 64 bits.
        Atom offered[] = {targets, utf8, XA_STRING};
        XChangeProperty(s.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 3);
    } else if (request.target == utf8 || request.target == XA_STRING) {
        const std::string text = request.target == utf8 ? LocalText() : Utf8ToLatin1(LocalText());
        XChangeProperty(s.display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    } else {
        property = None;
    }
    reply.xselection.property = property;
    XSendEvent(s.display, request.requestor, False, NoEventMask, &reply);
    XFlush(s.display);
}

#endif // SDL_VIDEO_DRIVER_X11

} // namespace

void Clipboard::UseLocalOnly(bool on) { g_localOnly = on; }

bool Clipboard::UsesX11()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Session session;
    return CurrentSession(session);
#else
    return false;
#endif
}

bool Clipboard::SetText(const std::string& utf8)
{
    // Stored before the selection is claimed, since AnswerRequest serves other clients from this
    // string.
    LocalText() = utf8;
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Session s;
    if (!CurrentSession(s))
        return true;
    // Requests for our text arrive as window-manager events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SessionLock lock(s);
    const Atom clipboard = s.Intern("CLIPBOARD");
    XSetSelectionOwner(s.display, clipboard, s.window, CurrentTime);
    // XSetSelectionOwner reports no failure, so the owner is read back to learn whether the claim
    // succeeded.
    const bool owner = XGetSelectionOwner(s.display, clipboard) == s.window;
    XFlush(s.display);
    return owner;
#else
    return true;
#endif
}

std::string Clipboard::GetText()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    X11Session s;
    if (!CurrentSession(s))
        return LocalText();
    Window owner;
    {
        SessionLock lock(s);
        owner = XGetSelectionOwner(s.display, s.Intern("CLIPBOARD"));
    }
    if (owner == None)
        return std::string();
    // Our own selection: nobody would answer the request while we wait for it.
    if (owner == s.window)
        return LocalText();
    std::string text;
    // UTF-8 comes first because it holds any character; STRING is for owners that do not offer it.
    // Each attempt has its own kAnswerWaitMs, so a silent owner can hold up the caller for about
    // two seconds.
    if (RequestText(s, s.Intern("UTF8_STRING"), text))
        return text;
    if (RequestText(s, XA_STRING, text))
        return Latin1ToUtf8(text);
    return std::string();
#else
    return LocalText();
#endif
}

bool Clipboard::HandleEvent(const SDL_Event& event)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& xe = event.syswm.msg->event.xevent;
    // Another client took the selection. No state needs updating, because GetText asks the server
    // for the owner each time.
    if (xe.type == SelectionClear)
        return true;
    if (xe.type != SelectionRequest)
        return false;
    X11Session s;
    if (!CurrentSession(s))
        return true;
    AnswerRequest(s, xe.xselectionrequest);
    return true;
#else
    (void)event;
    return false;
#endif
}
