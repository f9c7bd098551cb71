/*
 * Adds an enabled flag, a rollover flag and a listener to the image member, and overrides its
 * pointer and blink hooks to act on them.
 */
#pragma once
// An image button: frame 0 normal, 1 pressed, 2 rollover, 3 disabled; reports clicks, releases
// and rollovers to its listener. Its blink flashes the pressed look and never hides it.
#include "sprites/CastMemberImage.h"

class ButtonListener;
class ImageResource;

class CastMemberButton : public CastMemberImage {
public:
    // The values are the frame numbers given to SetFrame, so they must match the picture's frame
    // order. The method Look hides this name; the type has to be written as enum Look.
    enum Look { kNormal = 0, kPressed = 1, kRollover = 2, kDisabled = 3 };

    CastMemberButton();
    CastMemberButton(Cast* cast, Image* image, int id, int x, int y, int priority);
    CastMemberButton(Cast* cast, const std::u16string& imageKey, int id, int x, int y, int priority);
    CastMemberButton(Cast* cast, int id, int x, int y, int priority, ImageResource* resource);
    CastMemberButton(const std::u16string& animationFile, ConfigFile* config, CueListener* listener,
                     RemoveListener* removeListener);
    ~CastMemberButton() override;

    int GetClassMemberType() override;
    void DoBlinkState(int state) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseOver(int x, int y, bool over) override;
    bool Clicked(Receiver* receiver, int button) override;
    void SetButtonListener(ButtonListener* listener) override;

    virtual bool GetEnabled();
    virtual void SetEnabled(bool enabled);

    // Not updated while the button is disabled, so it then keeps its last value.
    bool IsPointerOver() const { return _over; }

private:
    void Setup();
    void Look(int frame);

    // Not owned; it must stay valid until it is replaced or the button goes.
    ButtonListener* _listener = nullptr;
    bool _enabled = true;
    bool _over = false;
    // Set only by the constructor that takes a resource, otherwise null.
    ImageResource* _resource = nullptr;
};
