#pragma once
// The framework's settings file "game.cfg", section [game]: volumes, detail, screen, buffering,
// the loader thread, the update check, the audio buffer and a few diagnostic switches.
// Always plain (never scrambled), read quietly, and written back in the encoding it was read
// in (8-bit for a new file).
#include <string>

#include "core/ConfigFile.h"

class ConfigFileGame : public ConfigFile {
public:
    explicit ConfigFileGame(const std::u16string& fileName);
    ~ConfigFileGame() override;

    // Clamp to 0..127, store, write [game] "musicvol" / "soundsvol" / "voicevol", flush when asked.
    void SetMusicVolume(int volume, bool flush);
    void SetSoundsVolume(int volume, bool flush);
    void SetVoiceVolume(int volume, bool flush);
    // Stores the switch, writes "highdetail" and switches the processor check off in the file.
    void SetHighDetail(bool on, bool flush);
    void SetFullScreen(bool on, bool flush);
    void SetAllowDoubleBuffered(bool on, bool flush);

    // Read directly by their users.
    int _musicVolume = 64;
    int _soundsVolume = 64;
    int _voiceVolume = 64;
    bool _highDetail = true;
    bool _fullScreen = true;
    bool _betaTracker = false;
    bool _showFrameRate = false;
    bool _checkProcessor = true;
    int _processorThreshold = 400;
    int _processorThresholdSecond = 800;
    int _videoMemoryThreshold = 4096;
    int _bytesPerPixel = 32;
    int _width = 800;
    int _height = 600;
    int _testSlow = 0;
    int _audioChannels = 0;
    bool _allowLoadingThread = true;
    bool _allowDoubleBuffered = true;
    int _audioBufferSize = 1024;
    bool _allowWebUpdater = false;
    int _scrollBackground = 0;
    int _paintAll = 0;
    int _windowsDelay = 1;
    int _useNewSetFrame = 0;
    int _castAnimateTryCatch = 1;
    int _stretchWideScreen = 1;

private:
    double Number(const char16_t* key, double def);
    int Integer(const char16_t* key, int def);
    bool Switch(const char16_t* key, bool def);
    static int ClampVolume(int volume);
};
