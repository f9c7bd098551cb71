#pragma once
// The system clipboard's text. When SDL shows its window on X11 the text lives in the X11
// CLIPBOARD selection, so addresses copied in a browser can be pasted and what the game copies
// can be pasted elsewhere; on any other driver (the dummy one of the tests) a buffer of this
// process stands in for it.
#include <string>

#include <SDL/SDL.h>

class Clipboard {
public:
    // Largest text taken from another program.
    static constexpr size_t kMaxBytes = 1 << 20;
    // How long a paste waits for the program that holds the selection to answer.
    static constexpr unsigned kAnswerWaitMs = 1000;

    // Replaces the clipboard's text (UTF-8); false when the selection could not be taken.
    static bool SetText(const std::string& utf8);
    // The clipboard's text (UTF-8); empty when there is none or it cannot be read.
    static std::string GetText();

    // Other programs ask the selection's owner for its text through events that SDL passes on
    // as window-manager events; the event loop hands them here. True when the event was one of
    // the clipboard's (it is then answered).
    static bool HandleEvent(const SDL_Event& event);

    // True when the text goes through the X11 selection (SDL runs on X11 with a window).
    static bool UsesX11();

    // Test seam: with true the process-local buffer is used whatever the driver.
    static void UseLocalOnly(bool on);
};
