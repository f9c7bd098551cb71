/*
 * Reads a number from the "game" section and drops its fraction, so 0.9 counts as 0.
 */
#include "game/flow/GameScriptLink.h"

#include "core/ConfigFileGame.h"
#include "core/NumberConvert.h"
#include "shell/Framework.h"

int GameScriptLink::GameSettingInt(Framework* framework, const char16_t* key)
{
    ConfigFileGame* settings = framework ? framework->GetGameConfig() : nullptr;
    return settings ? NumberConvert::TruncateToInt(settings->Value(u"game", key, 0.0)) : 0;
}
