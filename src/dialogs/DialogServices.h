#pragma once
// What the dialogs ask of the application shell beyond the framework services of AppServices:
// the menu configuration's text-box wrap, the input-method handler, and what the standard
// dialogs change: the volumes, high detail and the current player's name. The application
// object (Framework) installs its answers at start-up; without them (tests, tools) the dialogs
// run on the defaults below.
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
    // The volume (0..128) of the named sounds, and of the movies with them; the mixer's answer.
    virtual int SetVolumeSounds(int volume) { return volume; }
    // The volume (0..128) of the music; the mixer's answer.
    virtual int SetVolumeMusic(int volume) { return volume; }
    // The high-detail switch, in effect for every later question.
    virtual void SetHighDetail(bool on) { (void)on; }
    // The current player's name; the choose-player dialog empties it when no player remains.
    virtual void SetPlayerName(const std::u16string& name) { (void)name; }

    // The installed answers (not owned); null restores the defaults.
    static void Install(DialogServices* services);
    static DialogServices& Get();
    // Clears the installation only when it is this one.
    static void Uninstall(DialogServices* services);
};
