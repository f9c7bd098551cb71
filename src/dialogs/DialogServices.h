#pragma once
// What the dialogs ask of the application shell. The shell installs its answers once at
// start-up; without them (tests, tools) the dialogs run on the defaults below: an 800 x 600
// application, no default font, no theme, drop shadows allowed and the normal text-box wrap.
#include <string>

class ConfigFile;
class Font;
class ImeHandler;

class DialogServices {
public:
    virtual ~DialogServices() = default;

    // [multiline] "split" and "end" of the menu configuration: 0 wraps text boxes at blanks;
    // otherwise every character may end a line, and the end characters stay on the line before.
    virtual int GetMultilineSplit() { return 0; }
    virtual std::u16string GetMultilineEnd() { return std::u16string(); }

    // The configured screen size, for centring resizable dialogs.
    virtual int GetAppWidth() { return 800; }
    virtual int GetAppHeight() { return 600; }
    // The framework's default font (not owned), for body texts that name none.
    virtual Font* GetDefaultFont() { return nullptr; }
    // The theme configuration (not owned): the label controls' defaults.
    virtual ConfigFile* GetThemeConfig() { return nullptr; }
    // Dialog canvases make drop shadows only while both switches are on.
    virtual bool DialogDropShadowsAllowed() { return true; }
    // The application's input-method handler (not owned), null when none.
    virtual ImeHandler* GetIme() { return nullptr; }

    // The installed answers (not owned); null restores the defaults.
    static void Install(DialogServices* services);
    static DialogServices& Get();
};
