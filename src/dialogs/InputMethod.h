#pragma once
// The exported input-method interface: a process-wide queue of input-method events (an
// editor opened, its composition changed, a result committed, the editor closed) and one
// platform driver that feeds it. Other modules may call these functions: they keep their
// plain C names and are exported from the program.
//
// Linux has no counterpart of the built-in editor driver: it reports itself unusable, so
// InputMethod_Init answers kInputMethodUnavailable. A caller installs a driver of its own
// with InputMethod_InitFromOther. Every function runs on the main thread.

// Messages of an event.
enum InputMethodMessage {
    kInputMethodStarted = 0, // the editor opened
    kInputMethodChanged = 1, // the composition changed (string and cursor)
    kInputMethodResult = 2,  // a result was committed (string and cursor)
    kInputMethodEnded = 3,   // the editor closed
};

// Result codes.
enum InputMethodResult {
    kInputMethodOk = 0,
    kInputMethodAlreadyActive = 1,
    kInputMethodNoMemory = 2,
    kInputMethodNoString = 3,
    kInputMethodBadMessage = 4, // also the message of an empty queue
    kInputMethodUnavailable = 8,
};

extern "C" {

// Starts the first usable built-in driver and empties the queue.
int InputMethod_Init(void);
// Installs the caller's driver: available answers non-zero when it can run, init 0 on success.
// quit and reset may be null.
int InputMethod_InitFromOther(const char* name, int (*available)(void), int (*init)(void), void (*quit)(void),
                              void (*reset)(void));
// Stops the driver and drops every event.
void InputMethod_Quit(void);
// Drops every event and resets the driver's composition.
void InputMethod_Reset(void);
int InputMethod_GetEventNumber(void);
// Drops the current event; the next becomes current.
void InputMethod_MoveNextEvent(void);
// The current event's message; kInputMethodBadMessage when the queue is empty.
int InputMethod_GetCurrentMessage(void);
// The current event's string (NUL-terminated UTF-16, valid until the event is dropped); null
// for messages without one and for an empty queue.
const char16_t* InputMethod_GetCurrentEditingString(void);
// The current event's cursor: a byte offset into its string (two bytes per UTF-16 unit).
int InputMethod_GetCurrentCursorPosition(void);
// The active driver's name; null without one.
const char* InputMethod_GetInputMethodName(void);
// Appends an event; messages 1 and 2 need a string, which is copied.
int InputMethod_PostEvent(int message, const char16_t* string, int cursor);
}
