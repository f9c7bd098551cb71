/*
 * Chooses the ConfigFile constructor flags for files with bare keys.
 */
#include "game/search/ConfigFileWithKeyOnlySections.h"

ConfigFileWithKeyOnlySections::ConfigFileWithKeyOnlySections(const std::u16string& name)
    : ConfigFile(name, nullptr, false, false, false, false, true)
{
}
