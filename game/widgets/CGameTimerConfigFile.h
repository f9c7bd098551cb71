#pragma once
// The timers' place and change-animation time, section "GameTimer" of "cfg/commonobjects.cfg".
#include "core/ConfigFile.h"

class CGameTimerConfigFile : public ConfigFile {
public:
    explicit CGameTimerConfigFile(const std::u16string& name = u"cfg/commonobjects.cfg");

    FrPoint GetPos() const { return _pos; }
    int GetAnimationTime() const { return _animationTime; }

private:
    FrPoint _pos;
    int _animationTime = 1000;
};
