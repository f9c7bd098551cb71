#pragma once
// What the donation box and the two timers share: a sprite of the script's cast that shows a
// number as a row of digit images (one frame of a digit strip each, members of its group),
// animates a change of the number, plays an effect animation, and does not count the time it
// spent paused.
#include <string>
#include <vector>

#include "sprites/CastMember.h"

class CastMemberImage;
class CMZelmyScreen;
class ConfigFile;

class CCounterWidget : public CastMember {
public:
    ~CCounterWidget() override;

    void OnResume() override;
    void Show() override;
    void Hide() override;
    using CastMember::Show;
    void OnMove(int x, int y, bool stepped) override;
    void Animate(unsigned now) override;

    // From the number shown now to the current value over the animation time.
    void StartChangeAnimation();
    // Called from the screen's DeleteScreenObjects: the digits and the effect leave the cast.
    virtual void DeleteObjects();

    // The current text and the digit members showing it (front first).
    const std::u16string& GetText() const { return _text; }
    const std::vector<CastMemberImage*>& GetDigits() const { return _digits; }
    CastMemberImage* GetEffect() const { return _effect; }
    int GetAnimLeft() const { return _animLeft; }
    int GetShown() const { return _shown; }
    CMZelmyScreen* GetScreen() const { return _screen; }

protected:
    // A member of the screen's script's cast at (0, 0), priority 5.
    CCounterWidget(CMZelmyScreen* screen, const std::u16string& digitStrip);

    // The value the widget shows when no animation runs.
    virtual int CurrentValue() = 0;
    virtual std::u16string TextFor(int value) = 0;
    // The strip frame of one character.
    virtual int FrameFor(char16_t c) = 0;
    // The frame of a clock's character: the digits, then ":" as frame 10 (anything else 0).
    static int ClockFrame(char16_t c);
    virtual int AnimationTime() = 0;
    // The counting step of a timer, before the change animation; now - _lastTime is the time
    // that passed since the last frame.
    virtual void Count(unsigned now);
    virtual void ChangeAnimationEnded() {}

    // Makes the digit row show the value (or the animated number).
    void Redraw();
    // Replaces the running effect by a new one of the image, scripted by the configuration.
    void PlayEffect(const std::u16string& image, ConfigFile* script, const std::u16string& sound);
    unsigned Now();
    static std::u16string TimeText(int ms);

    CMZelmyScreen* _screen; // not owned
    bool _resync = false;
    unsigned _lastTime = 0;
    int _animLeft = 0;
    int _shown = 0;

private:
    void RemoveMember(CastMember* member);

    std::u16string _digitStrip;
    bool _objectsDeleted = false; // after DeleteObjects nothing is drawn again
    std::u16string _text;
    std::vector<CastMemberImage*> _digits; // members of the cast, which owns them
    CastMemberImage* _effect = nullptr;    // a member of the cast, which owns it
};
