/*
 * Turns each SDL event into a call of one handler with plain arguments. OnEvent first offers the
 * event to FilterEvent, then picks the handler by type; the gamepad's own event types travel in
 * SDL's motion and button structures and are unpacked here too. Along the way _usedJoystick
 * records whether the last key, button or stick input came from a joystick. The handlers at the
 * end do nothing by themselves.
 */
#include "shell/EventHandler.h"

#include "platform/Clipboard.h"
#include "shell/JoystickXInput.h"

EventHandler::EventHandler() : Application() {}
EventHandler::~EventHandler() = default;

void EventHandler::OnEvent(SDL_Event* event) {
    // A true answer from FilterEvent ends the handling: no handler runs and _usedJoystick keeps
    // its value.
    if (!event || FilterEvent(event)) return;
    switch (event->type) {
    case SDL_ACTIVEEVENT: {
        const bool gain = event->active.gain != 0;
        const Uint8 state = event->active.state;
        // The state is a bit mask and one event can report several changes, so the three tests are
        // independent and run in this order: mouse focus, input focus, then minimise or restore.
        if (state & SDL_APPMOUSEFOCUS) {
            if (gain) OnMouseFocus();
            else OnMouseBlur();
        }
        if (state & SDL_APPINPUTFOCUS) {
            if (gain) OnInputFocus();
            else OnInputBlur();
        }
        if (state & SDL_APPACTIVE) {
            if (gain) {
                // The screen mode is reset first, so OnRestore runs with that already done.
                ResetScreenMode();
                OnRestore();
            } else {
                OnMinimize();
            }
        }
        break;
    }
    case SDL_KEYDOWN:
        // Set before the handler is called, here and in the cases below, so a handler that asks
        // for the input device gets the current one.
        _usedJoystick = false;
        OnKeyDown(event->key.keysym.sym, event->key.keysym.mod, event->key.keysym.unicode);
        break;
    case SDL_KEYUP:
        _usedJoystick = false;
        OnKeyUp(event->key.keysym.sym, event->key.keysym.mod, event->key.keysym.unicode);
        break;
    case SDL_MOUSEMOTION: {
        const Uint8 s = event->motion.state;
        // The buttons are passed as left, right, middle, while SDL numbers them 1, 3, 2. A state
        // of 5 (bits 1 and 4) therefore means left and right held, middle up. Plain mouse motion
        // leaves _usedJoystick alone; the last argument, false, tells the handler that the move
        // came from the mouse.
        OnMouseMove(event->motion.x, event->motion.y, event->motion.xrel, event->motion.yrel,
                    (s & SDL_BUTTON(1)) != 0, (s & SDL_BUTTON(3)) != 0, (s & SDL_BUTTON(2)) != 0, false);
        break;
    }
    case JoystickXInput::kEventPointer: {
        // The button states are asked from pad 0 and not taken from the event; without a pad they
        // all count as up.
        JoystickXInput* pad = Application::GetJoystick(0);
        const bool left = pad && pad->IsMouseButtonDown(SDL_BUTTON_LEFT);
        const bool right = pad && pad->IsMouseButtonDown(SDL_BUTTON_RIGHT);
        const bool middle = pad && pad->IsMouseButtonDown(SDL_BUTTON_MIDDLE);
        _usedJoystick = true;
        OnMouseMove(event->motion.x, event->motion.y, event->motion.xrel, event->motion.yrel, left, right, middle,
                    true);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case JoystickXInput::kEventMouseDown:
        // Mouse and pad share these cases because both fill the button structure; the event type
        // alone tells them apart, so a real mouse click clears the flag.
        _usedJoystick = event->type == JoystickXInput::kEventMouseDown;
        switch (event->button.button) {
        case SDL_BUTTON_LEFT: OnLButtonDown(event->button.x, event->button.y); break;
        case SDL_BUTTON_MIDDLE: OnMButtonDown(event->button.x, event->button.y); break;
        case SDL_BUTTON_RIGHT: OnRButtonDown(event->button.x, event->button.y); break;
        // SDL reports wheel steps as further button numbers. They reach no handler here, though
        // they have already cleared the flag above.
        default: break; // the wheel
        }
        break;
    case SDL_MOUSEBUTTONUP:
    case JoystickXInput::kEventMouseUp:
        _usedJoystick = event->type == JoystickXInput::kEventMouseUp;
        switch (event->button.button) {
        case SDL_BUTTON_LEFT: OnLButtonUp(event->button.x, event->button.y); break;
        case SDL_BUTTON_MIDDLE: OnMButtonUp(event->button.x, event->button.y); break;
        case SDL_BUTTON_RIGHT: OnRButtonUp(event->button.x, event->button.y); break;
        default: break;
        }
        break;
    case SDL_JOYAXISMOTION:
        _usedJoystick = true;
        OnJoyAxis(event->jaxis.which, event->jaxis.axis, event->jaxis.value);
        break;
    case SDL_JOYBALLMOTION:
        _usedJoystick = true;
        OnJoyBall(event->jball.which, event->jball.ball, event->jball.xrel, event->jball.yrel);
        break;
    case SDL_JOYHATMOTION:
        _usedJoystick = true;
        OnJoyHat(event->jhat.which, event->jhat.hat, event->jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
        _usedJoystick = true;
        OnJoyButtonDown(event->jbutton.which, event->jbutton.button);
        break;
    case SDL_JOYBUTTONUP:
        _usedJoystick = true;
        OnJoyButtonUp(event->jbutton.which, event->jbutton.button);
        break;
    // Has its own case so that it does not fall to OnUser; only FilterEvent gets to act on it.
    case SDL_QUIT:
        break;
    case SDL_SYSWMEVENT:
        // Other programs asking for the text the game copied.
        Clipboard::HandleEvent(*event);
        break;
    case SDL_VIDEORESIZE:
        OnResize(event->resize.w, event->resize.h);
        break;
    case SDL_VIDEOEXPOSE:
        OnExpose();
        break;
    case JoystickXInput::kEventTrigger:
        _usedJoystick = true;
        // The pad's events reuse the motion fields as carriers: which is the pad, and state, xrel
        // and yrel are handed on unchanged.
        OnJoystickTrigger(event->motion.which, event->motion.state, event->motion.xrel, event->motion.yrel);
        break;
    case JoystickXInput::kEventButtonDown:
        _usedJoystick = true;
        OnJoystickButtonDown(event->jbutton.which, event->jbutton.button);
        break;
    case JoystickXInput::kEventButtonUp:
        _usedJoystick = true;
        OnJoystickButtonUp(event->jbutton.which, event->jbutton.button);
        break;
    case JoystickXInput::kEventStickMove:
    case JoystickXInput::kEventStickHeld:
        _usedJoystick = true;
        // Both stick events share one handler, so the type goes along to let it tell a move from a
        // held stick.
        OnJoystickMove(event->motion.which, event->type, event->motion.state, event->motion.xrel,
                       event->motion.yrel);
        break;
    default:
        // Takes every type not listed above, reading it as an SDL user event: a code and two
        // pointers, passed on without a look at what they point to.
        OnUser(event->type, event->user.code, event->user.data1, event->user.data2);
        break;
    }
}

// False lets every event through to the switch. The empty handlers below likewise make an event
// without a handler of its own a quiet no-op.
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
