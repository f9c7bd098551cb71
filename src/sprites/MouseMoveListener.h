#pragma once
// One per screen manager: offered every mouse move and drag before the cast.

class MouseMoveListener {
public:
    virtual ~MouseMoveListener() = default;

    // true: the listener consumed the motion.
    virtual bool MouseMoved(int x, int y) { (void)x; (void)y; return false; }
    virtual bool MouseDragged(int x, int y) { (void)x; (void)y; return false; }
};
