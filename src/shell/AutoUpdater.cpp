/*
 * Decides whether an update is handed to a local program or to a web page. StartUpdate tries the
 * program first: UpdaterExists and StartProgram both resolve it through ProgramPath, so they apply
 * the same file checks. When no program takes over, OpenUpdatePage opens the link, provided
 * IsUpdatePage accepts its host. The program names and the host come from the settings copied at
 * construction.
 */
#include "shell/AutoUpdater.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "platform/ProgramLauncher.h"

AutoUpdater::AutoUpdater(const WebSettings& settings) : Debug(u"AutoUpdater"), _settings(settings) {}

AutoUpdater::~AutoUpdater() = default;

std::string AutoUpdater::ProgramPath(const std::u16string& folder, const std::u16string& name) const {
    // The name is tested before it is joined to the folder, so a name that is more than one path
    // component never reaches the file system. The folder must not be empty, as back() below needs
    // a character.
    if (!TextConvert::IsSafePathComponent(name) || folder.empty()) return "";
    std::string path = TextConvert::ToUtf8(folder);
    if (path.back() != '/') path += '/';
    path += TextConvert::ToUtf8(name);
    struct stat info {};
    // A directory can pass the X_OK test too, hence the regular-file test. stat follows symbolic
    // links, so a link to an executable file counts.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || access(path.c_str(), X_OK) != 0) return "";
    return path;
}

bool AutoUpdater::UpdaterExists(const std::u16string& folder) const {
    return !ProgramPath(folder, _settings.updaterProgram).empty();
}

bool AutoUpdater::StartProgram(const std::u16string& folder, const std::u16string& name,
                               const std::u16string& argument, bool withArgument) {
    const std::string path = ProgramPath(folder, name);
    if (path.empty()) {
        DebugVar2(0, u"No updater program \"%s\" in the program's folder", name);
        return false;
    }
    std::vector<std::string> arguments;
    // The flag, not an empty text, decides whether an argument is passed, so an empty argument
    // would still reach the program as one.
    if (withArgument) arguments.push_back(TextConvert::ToUtf8(argument));
    const bool started = ProgramLauncher::Start(path, arguments, TextConvert::ToUtf8(folder));
    DebugVar2(0, u"Updater program \"%s\" %S", name, started ? "started" : "could not be started");
    return started;
}

bool AutoUpdater::HandleUpdate(const std::u16string& folder) {
    return StartProgram(folder, _settings.updaterService, u"", false);
}

bool AutoUpdater::HandleUpdateNew(const std::u16string& folder, const std::u16string& infoFile) {
    return StartProgram(folder, _settings.updaterProgram, infoFile, true);
}

// Version "1.4.2" gives "updater142.ini"; an empty version gives "updater.ini".
std::u16string AutoUpdater::InfoFileName(const std::u16string& version) {
    std::u16string digits;
    for (char16_t c : version) {
        if (c != u'.') digits += c;
    }
    return u"updater" + digits + u".ini";
}

bool AutoUpdater::IsUpdatePage(const std::u16string& link) const {
    const std::string url = TextConvert::ToUtf8(StringUtils::Trim(link));
    // With no update host configured every link is refused. The scheme test also has to come
    // before the search for "://" below, which counts on finding it.
    if (_settings.updateHost.empty() || !ProgramLauncher::IsWebAddress(url)) return false;
    const size_t start = url.find("://") + 3;
    const size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // No user part: "http://update.host@elsewhere/" goes elsewhere.
    if (authority.find('@') != std::string::npos) return false;
    // Authority "host:8080" splits into "host" and "8080". A colon with nothing or with a
    // non-digit after it is refused. The host must match whole, ignoring case, so a subdomain of
    // the update host does not pass.
    const size_t colon = authority.find(':');
    std::u16string host = TextConvert::FromUtf8(authority.substr(0, colon));
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    std::u16string wanted = _settings.updateHost;
    return StringUtils::ToLower(host) == StringUtils::ToLower(wanted);
}

bool AutoUpdater::OpenUpdatePage(const std::u16string& link) {
    if (!IsUpdatePage(link)) {
        DebugVar2(0, u"The update link is not a web page on the update host: not opened");
        return false;
    }
    return ProgramLauncher::OpenWebPage(TextConvert::ToUtf8(StringUtils::Trim(link)));
}

bool AutoUpdater::StartUpdate(const std::u16string& folder, const std::u16string& link,
                              const std::u16string& version, const std::function<void()>& quit) {
    if (UpdaterExists(folder)) {
        if (quit) quit();
        if (HandleUpdateNew(folder, InfoFileName(version))) return true;
    }
    OpenUpdatePage(link);
    // False says only that no updater took over; whether the page opened is not passed on.
    return false;
}
