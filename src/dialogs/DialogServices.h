#pragma once
// What the dialogs ask of the application shell beyond the framework services of AppServices:
// the menu configuration's text-box wrap and the input-method handler. The shell installs its
// answers at start-up; without them (tests, tools) the dialogs run on the defaults below.
#include <string>

class ImeHandler;

class DialogServices {
public:
    virtual ~DialogServices() = default;

    // [multiline] "split" and "end" of the menu configuration: 0 wraps text boxes at blanks;
    // otherwise every character may end a line, and the end characters stay on the line they end.
    virtual int GetMultilineSplit() { return 0; }
    virtual std::u16string GetMultilineEnd() { return std::u16string(); }
    // The application's input-method handler (not owned); null when none.
    virtual ImeHandler* GetImeHandler() { return nullptr; }

    // The installed answers (not owned); null restores the defaults.
    static void Install(DialogServices* services);
    static DialogServices& Get();
    // Clears the installation only when it is this one.
    static void Uninstall(DialogServices* services);
};
