#pragma once
// Told by button-like members (text buttons, image buttons) about clicks and rollovers.

class ButtonListener {
public:
    virtual ~ButtonListener() = default;

    // The member with this id was clicked with this mouse button (1 left).
    virtual void ButtonClicked(int id, int button) { (void)id; (void)button; }
    // The pointer came onto (true) or left (false) the button.
    virtual void OnButtonOver(int id, bool over) { (void)id; (void)over; }
    // The button was released, whether or not it counted as a click.
    virtual void OnMouseUp(int id) { (void)id; }
};
