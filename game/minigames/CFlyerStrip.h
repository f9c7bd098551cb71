#pragma once
// One vertical strip of the shredded flyer: frame k of the pet's full picture (a frame grid of
// one frame per strip) on the screen's cast, with the id 600 + k; a click goes to the screen.
#include <string>

#include "sprites/CastMemberImage.h"

class CUnshredFlyerScreen;

class CFlyerStrip : public CastMemberImage {
public:
    static constexpr int kPriority = 10;
    static constexpr int kFirstId = 600;

    // The whole picture (strip -1) until SetStrip.
    CFlyerStrip(CUnshredFlyerScreen* screen, const std::u16string& image);
    ~CFlyerStrip() override;

    bool Clicked(Receiver* receiver, int button) override;

    // Shows frame k, named "FlyerStrip", clickable, id 600 + k.
    void SetStrip(int k);
    int GetStrip() const { return _strip; }
    bool IsSelected() const { return _selected; }
    void SetSelected(bool selected) { _selected = selected; }

private:
    CUnshredFlyerScreen* _screen; // not owned
    int _strip = -1;
    bool _selected = false;
};
