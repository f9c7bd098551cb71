#pragma once
// The hand-over to the updater. Only programs named in the local settings and found in the
// program's folder are started (without a shell); nothing named by an update answer is run.
// The answer's link is only ever opened as a web page, and only when it is an http(s)
// address on the configured update host.
#include <functional>
#include <string>

#include "core/Debug.h"
#include "shell/WebSettings.h"

class AutoUpdater : public Debug {
public:
    explicit AutoUpdater(const WebSettings& settings);
    ~AutoUpdater() override;

    // Starts the updater service program [game] "updaterservice" from the folder; true when
    // it started.
    bool HandleUpdate(const std::u16string& folder);
    // Starts the updater program [game] "updaterprogram" from the folder, in that folder, with
    // the information file's name as its one argument; true when it started.
    bool HandleUpdateNew(const std::u16string& folder, const std::u16string& infoFile);
    // The updater program is configured and is an executable file in the folder.
    bool UpdaterExists(const std::u16string& folder) const;

    // "updater" + the version without its "." + ".ini".
    static std::u16string InfoFileName(const std::u16string& version);
    // An http:// or https:// address whose host is the update host.
    bool IsUpdatePage(const std::u16string& link) const;
    // Opens the link as a web page when IsUpdatePage; true when it opened.
    bool OpenUpdatePage(const std::u16string& link);

    // The update dialog's "yes": with the updater program in the folder, `quit` is called and
    // the updater started (true: it took over, the game ends). Without it, or when it does
    // not start, the link opens as a web page (when it may) and the answer is false.
    bool StartUpdate(const std::u16string& folder, const std::u16string& link, const std::u16string& version,
                     const std::function<void()>& quit);

private:
    // The program's path in the folder; empty when the name is not a plain file name or no
    // executable file of that name is there.
    std::string ProgramPath(const std::u16string& folder, const std::u16string& name) const;
    bool StartProgram(const std::u16string& folder, const std::u16string& name, const std::u16string& argument,
                      bool withArgument);

    WebSettings _settings;
};
