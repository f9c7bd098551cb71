#pragma once
// "cfg/penalty.cfg", section Main: how many rapid wrong clicks a search forgives, and what the
// next one costs.
#include "core/ConfigFile.h"

class CPenalizerCfgFile : public ConfigFile {
public:
    static constexpr const char16_t* kFileName = u"cfg/penalty.cfg";

    CPenalizerCfgFile();

    // Seconds: a wrong click within this time after the previous one counts.
    double acceptableWrongClickPeriod = 2.0;
    // Counted wrong clicks allowed; one more applies the penalty.
    int acceptableWrongClicksCount = 5;
    // Seconds deducted.
    int penaltyTimeValue = 60;
};
