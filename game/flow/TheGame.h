#pragma once
// The game's application object: the framework with the game's product texts, window title
// and icon, its script (TheScript), its registry values, the hidden cheat keys, a one-picture
// mouse pointer, the audio buffer and processor settings, and "j2k://" pictures.
#include <memory>
#include <string>

#include "shell/Framework.h"

class TheScript;

class TheGame : public Framework {
public:
    static constexpr const char16_t* kVersion = u"1.3";
    static constexpr const char16_t* kTitle = u"Paws & Clues";
    static constexpr const char16_t* kShortName = u"ZVTK";
    static constexpr const char16_t* kIcon = u"images/gameicon.gif";
    static constexpr const char16_t* kNotice = u"Paws & Clues - Copyright Orvex";
    static constexpr const char16_t* kRegistryKey = u"SOFTWARE\\Orvex\\ZVTK";
    static constexpr int kCpuThreshold = 800;
    static constexpr int kDefaultAudioBuffer = 4096;

    TheGame();
    ~TheGame() override;

    // The process's game object (set by the constructor, never cleared).
    static TheGame* GetGame() { return _game; }

    bool OnInit(int argc, char** argv) override;
    void OnExit() override;
    void DoIt() override;
    void OnInputFocus() override;
    void OnInputBlur() override;
    void OnKeyDown(SDLKey key, SDLMod mod, Uint16 unicode) override;
    void OnKeyUp(SDLKey key, SDLMod mod, Uint16 unicode) override;
    std::u16string GetGameName() override;
    void AudioFocus(bool focus) override;
    void CreateCursors(ConfigFile* splash, Cast* cast) override;
    int LoadGameResources(bool threaded) override;
    int GetAudioBufferSize() override;
    int GetCPUThreshold() override;
    SDL_Surface* LoadURIAsSDLSurface(const std::u16string& text) override;

    TheScript* GetTheScript() const { return _script.get(); }
    bool CheatActive() const { return _cheat; }
    bool LeftCtrlHeld() const { return _leftCtrl; }
    bool LeftShiftHeld() const { return _leftShift; }
    bool LeftAltHeld() const { return _leftAlt; }

    // The registry values of the installation: "InstallDir" (the program's folder) and
    // "RandomSeed" (1 to 32768), each written once.
    void WriteRegistryValues();

protected:
    // Makes the script on the main screen (OnInit's own part, after the framework's).
    void CreateScript();

    std::unique_ptr<TheScript> _script;
    bool _cheat = false;
    bool _leftCtrl = false;
    bool _leftShift = false;
    bool _leftAlt = false;
    bool _menuFrameLogged = false;

    static TheGame* _game;
};
