#pragma once
// A slider: a track, the track beyond the knob, and the knob; horizontal or vertical.
#include "dialogs/Control.h"

class ControlSlider : public Control {
public:
    // A description's slider starts half way.
    static constexpr int kStartValue = 50;

    ControlSlider();
    ~ControlSlider() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, int value);

    bool GetHorizontal() const { return _horizontal; }
    int GetInset() const { return _inset; }
    int GetKnobOffset() const { return _knobOffset; }

private:
    Image* LoadPart(ConfigFile* config, const std::u16string& section, const std::u16string& nameKey,
                    const std::u16string& fileKey, bool perPixel, bool keyed);

    Image* _track = nullptr;       // owned
    Image* _secondTrack = nullptr; // owned
    Image* _knob = nullptr;        // owned
    int _knobOffset = 0;
    int _inset = 0;
    bool _horizontal = false;
};
