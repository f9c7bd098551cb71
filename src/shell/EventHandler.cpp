#include "shell/EventHandler.h"

EventHandler::EventHandler() : Application() {}
EventHandler::~EventHandler() = default;

bool EventHandler::FilterEvent(SDL_Event*) { return false; }
void EventHandler::OnInputFocus() {}
void EventHandler::OnInputBlur() {}
void EventHandler::OnMouseFocus() {}
void EventHandler::OnMouseBlur() {}
void EventHandler::ResetScreenMode() {}
void EventHandler::OnMinimize() {}
void EventHandler::OnRestore() {}
void EventHandler::OnKeyDown(SDLKey, SDLMod, Uint16) {}
void EventHandler::OnKeyUp(SDLKey, SDLMod, Uint16) {}
void EventHandler::OnMouseMove(Uint16, Uint16, Sint16, Sint16, bool, bool, bool, bool) {}
void EventHandler::OnLButtonDown(Uint16, Uint16) {}
void EventHandler::OnLButtonUp(Uint16, Uint16) {}
void EventHandler::OnRButtonDown(Uint16, Uint16) {}
void EventHandler::OnRButtonUp(Uint16, Uint16) {}
void EventHandler::OnMButtonDown(Uint16, Uint16) {}
void EventHandler::OnMButtonUp(Uint16, Uint16) {}
void EventHandler::OnJoyAxis(Uint8, Uint8, Sint16) {}
void EventHandler::OnJoyButtonDown(Uint8, Uint8) {}
void EventHandler::OnJoyButtonUp(Uint8, Uint8) {}
void EventHandler::OnJoyHat(Uint8, Uint8, Uint8) {}
void EventHandler::OnJoyBall(Uint8, Uint8, Sint16, Sint16) {}
void EventHandler::OnJoystickMove(Uint8, Uint8, Uint8, Sint16, Sint16) {}
void EventHandler::OnJoystickButtonDown(Uint8, Uint8) {}
void EventHandler::OnJoystickButtonUp(Uint8, Uint8) {}
void EventHandler::OnJoystickTrigger(Uint8, Uint8, Sint16, Sint16) {}
void EventHandler::OnResize(int, int) {}
void EventHandler::OnExpose() {}
void EventHandler::OnUser(Uint8, int, void*, void*) {}
