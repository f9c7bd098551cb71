#pragma once
// A configuration file in which a line without "=" is a key of its own: the scene files list
// item names one per line (searches.cfg).
#include "core/ConfigFile.h"

class ConfigFileWithKeyOnlySections : public ConfigFile {
public:
    explicit ConfigFileWithKeyOnlySections(const std::u16string& name);
};
