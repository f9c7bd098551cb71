#pragma once
// The donation box's place and count-animation time, section "DonationBox" of
// "cfg/commonobjects.cfg".
#include "core/ConfigFile.h"

class CDonationBoxConfigFile : public ConfigFile {
public:
    explicit CDonationBoxConfigFile(const std::u16string& name = u"cfg/commonobjects.cfg");

    FrPoint GetPos() const { return _pos; }
    int GetAnimationTime() const { return _animationTime; }

private:
    FrPoint _pos;
    int _animationTime = 1000;
};
