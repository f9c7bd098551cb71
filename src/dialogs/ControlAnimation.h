#pragma once
// A frame strip played in the dialog: each pass runs the frames across once, holding the first
// and last frames longer, with a sound at its second step.
#include <string>

#include "dialogs/Control.h"

class ControlAnimation : public Control {
public:
    ControlAnimation();
    ~ControlAnimation() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    // Steps to the next frame when it is due.
    virtual void Animate(unsigned now);
    // Plays again from the current frame, its next frame due now.
    void Reset(unsigned now);

    Image* GetImage() const { return _image; }
    bool IsPlaying() const { return _playing; }
    int GetFrameCounter() const { return _frameCounter; }
    int GetPassCounter() const { return _passCounter; }
    unsigned GetNextFrameTime() const { return _nextFrameTime; }

private:
    bool _playing = false;
    int _framesAcross = 2;
    int _initialFrame = 0;
    int _framesDown = 1;
    int _row = 0;
    Image* _image = nullptr; // owned
    int _speed = 100;
    std::u16string _sound;
    int _loops = 1;
    int _repeatStart = 1;
    int _repeatEnd = 1;
    int _passCounter = 0;
    int _frameCounter = 0;
    unsigned _nextFrameTime = 0;
    bool _perPixel = false;
};
