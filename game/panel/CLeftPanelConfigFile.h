#pragma once
// "cfg/leftpanel.cfg": where the sprites of the common search interface sit (section
// "UIElements") and the vehicle slots ("vehicleslots" of them, sections "vehicleslot%d").
#include <vector>

#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class CLeftPanelConfigFile : public ConfigFile {
public:
    struct Slot {
        FrPoint size{22, 22};
        FrPoint pos{0, 0};
        int priority = 1;
    };

    explicit CLeftPanelConfigFile(const std::u16string& name = u"cfg/leftpanel.cfg");
    ~CLeftPanelConfigFile() override;

    FrPoint bgPos, timerBgPos, shelterPos, donationBoxPos, menuPos, mapPos, hintPos, evidencePos;
    std::vector<Slot> slots;
};
