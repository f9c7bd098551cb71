/*
 * Reads the web client's hosts, schemes, ports and program names from the [game] section and
 * tidies each value on the way, so that the request code can compare and use them directly.
 */
#include "shell/WebSettings.h"

#include "core/ConfigFile.h"
#include "core/NumberConvert.h"
#include "core/StringUtils.h"

namespace {

std::u16string Text(ConfigFile* config, const char16_t* key, const std::u16string& def) {
    return StringUtils::Trim(config->Value(u"game", key, def));
}

int Port(ConfigFile* config, const char16_t* key) {
    return NumberConvert::TruncateToInt(static_cast<double>(config->Value(u"game", key, 0.0)));
}

std::u16string Scheme(ConfigFile* config, const char16_t* key) {
    // Lower case, so that "HTTPS" in the file counts as "https".
    std::u16string scheme = Text(config, key, u"http");
    return StringUtils::ToLower(scheme);
}

} // namespace

WebSettings WebSettings::Read(ConfigFile* gameConfig) {
    WebSettings settings;
    // Without a file the struct's own defaults stand: empty hosts, "http" and port 0.
    if (!gameConfig) return settings;
    settings.updateHost = Text(gameConfig, u"updatehost", u"");
    settings.updateScheme = Scheme(gameConfig, u"updatescheme");
    settings.updatePort = Port(gameConfig, u"updateport");
    settings.trackerHost = Text(gameConfig, u"trackerhost", u"");
    settings.trackerScheme = Scheme(gameConfig, u"trackerscheme");
    settings.trackerPort = Port(gameConfig, u"trackerport");
    settings.updaterProgram = Text(gameConfig, u"updaterprogram", u"");
    settings.updaterService = Text(gameConfig, u"updaterservice", u"");
    return settings;
}
