/*
 * Keeps one process-wide layer, made of an event queue and at most one active driver, behind plain
 * C functions. Init picks a driver from the built-in table and InitFromOther takes the caller's;
 * each refuses while one is active, until Quit clears it. PostEvent appends at the back, the
 * getters read the front event, and MoveNextEvent removes it. Posting and reading work without a
 * driver, but a successful start empties the queue.
 */
#include "dialogs/InputMethod.h"

#include <deque>
#include <memory>
#include <new>
#include <string>

namespace {

// The name is a copy, so a caller's string need not outlive the call that installs the driver.
struct Driver {
    std::string name;
    int (*available)(void);
    int (*init)(void);
    void (*quit)(void);
    void (*reset)(void);
};

struct Event {
    int message = 0;
    // Tells a posted empty string, returned as a pointer to "", from an event without a string,
    // returned as null.
    bool hasString = false;
    std::u16string string;
    int cursor = 0;
};

// The built-in driver. X11 gives the program no composition events of an input method through
// SDL 1.2, so there is nothing to drive: it reports itself unusable and its close does nothing.
int BuiltInAvailable(void) { return 0; }
int BuiltInInit(void) { return 0; }
void BuiltInQuit(void) {}
void BuiltInReset(void) {}

const Driver kBuiltInDrivers[] = {{"X11", BuiltInAvailable, BuiltInInit, BuiltInQuit, BuiltInReset}};

struct Layer {
    std::deque<Event> events;
    // Points either into kBuiltInDrivers or at owned; null means that no driver is active.
    const Driver* driver = nullptr;
    std::unique_ptr<Driver> owned; // the driver of InitFromOther
};

Layer& TheLayer()
{
    static Layer layer;
    return layer;
}

} // namespace

extern "C" {

int InputMethod_Init(void)
{
    Layer& layer = TheLayer();
    if (layer.driver)
        return kInputMethodAlreadyActive;
    for (const Driver& driver : kBuiltInDrivers) {
        if (!driver.available || driver.available() == 0)
            continue;
        const int result = driver.init ? driver.init() : 0;
        // A driver that fails to start is told to quit, and its code is returned without trying
        // the next one.
        if (result != 0) {
            if (driver.quit)
                driver.quit();
            return result;
        }
        layer.events.clear();
        layer.driver = &driver;
        return kInputMethodOk;
    }
    return kInputMethodUnavailable;
}

int InputMethod_InitFromOther(const char* name, int (*available)(void), int (*init)(void), void (*quit)(void),
                              void (*reset)(void))
{
    Layer& layer = TheLayer();
    if (layer.driver)
        return kInputMethodAlreadyActive;
    if (!available || available() == 0)
        return kInputMethodUnavailable;
    if (init) {
        if (const int result = init(); result != 0)
            return result;
    }
    try {
        // The driver is already initialised here, so when memory runs out it is told to quit
        // before the error is returned.
        layer.owned = std::make_unique<Driver>(Driver{name ? name : "", available, init, quit, reset});
    } catch (const std::bad_alloc&) {
        if (quit)
            quit();
        return kInputMethodNoMemory;
    }
    layer.events.clear();
    layer.driver = layer.owned.get();
    return kInputMethodOk;
}

void InputMethod_Quit(void)
{
    Layer& layer = TheLayer();
    if (const Driver* driver = layer.driver) {
        // The pointer is cleared before the driver's quit runs, so a call made from inside quit
        // finds no active driver. The owned driver is freed only afterwards, because quit is still
        // read from it.
        layer.driver = nullptr;
        if (driver->quit)
            driver->quit();
        layer.owned.reset();
    }
    layer.events.clear();
}

void InputMethod_Reset(void)
{
    Layer& layer = TheLayer();
    layer.events.clear();
    if (layer.driver && layer.driver->reset)
        layer.driver->reset();
}

int InputMethod_GetEventNumber(void) { return static_cast<int>(TheLayer().events.size()); }

void InputMethod_MoveNextEvent(void)
{
    Layer& layer = TheLayer();
    if (!layer.events.empty())
        layer.events.pop_front();
}

int InputMethod_GetCurrentMessage(void)
{
    const Layer& layer = TheLayer();
    // The code for an empty queue is 4, outside the 0 to 3 that PostEvent accepts, so it can't be
    // mistaken for a real event.
    return layer.events.empty() ? kInputMethodBadMessage : layer.events.front().message;
}

const char16_t* InputMethod_GetCurrentEditingString(void)
{
    const Layer& layer = TheLayer();
    if (layer.events.empty() || !layer.events.front().hasString)
        return nullptr;
    return layer.events.front().string.c_str();
}

int InputMethod_GetCurrentCursorPosition(void)
{
    const Layer& layer = TheLayer();
    return layer.events.empty() ? 0 : layer.events.front().cursor;
}

const char* InputMethod_GetInputMethodName(void)
{
    const Layer& layer = TheLayer();
    return layer.driver ? layer.driver->name.c_str() : nullptr;
}

int InputMethod_PostEvent(int message, const char16_t* string, int cursor)
{
    if (message > kInputMethodEnded || message < kInputMethodStarted)
        return kInputMethodBadMessage;
    Event event;
    event.message = message;
    // For started and ended events a string or cursor passed in is ignored, and the cursor stays
    // 0.
    if (message == kInputMethodChanged || message == kInputMethodResult) {
        if (!string)
            return kInputMethodNoString;
        event.cursor = cursor;
        event.hasString = true;
    }
    // Copying the string and growing the queue can both run out of memory; the caller then gets a
    // code instead of an exception, and the queue is unchanged.
    try {
        if (event.hasString)
            event.string = string;
        TheLayer().events.push_back(std::move(event));
    } catch (const std::bad_alloc&) {
        return kInputMethodNoMemory;
    }
    return kInputMethodOk;
}

} // extern "C"
