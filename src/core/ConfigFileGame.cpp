/*
 * Loads the game's settings from the "game" section into typed members, giving each missing key
 * its own default. The constructor reads every setting once through Integer and Switch, which both
 * go through Number, so later changes to the stored values don't reach the members by themselves.
 * Each setter therefore updates its member and the stored value together, and writes the file only
 * when asked to flush.
 */
#include "core/ConfigFileGame.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/NumberConvert.h"

// No parent is passed, and the exemption keeps Scrambled() false for this file even while the
// global switch is on.
ConfigFileGame::ConfigFileGame(const std::u16string& fileName)
    : ConfigFile(fileName, nullptr, /*yield*/ false, /*exempt*/ true, /*scrambledRequired*/ false, /*quiet*/ true,
                 /*keyOnlyLines*/ false) {
    _typeName = u"ConfigFileGame";
    // Written back in the encoding it was read in (8-bit when it is new): a UTF-16 file keeps
    // its texts.

    _musicVolume = ClampVolume(Integer(u"musicvol", 64));
    _soundsVolume = ClampVolume(Integer(u"soundsvol", 64));
    _voiceVolume = ClampVolume(Integer(u"voicevol", 64));
    _highDetail = Switch(u"highdetail", true);
    _fullScreen = Switch(u"fullscreen", true);
    _betaTracker = Switch(u"betatracker", false);
    _showFrameRate = Switch(u"fps", false);
    _checkProcessor = Switch(u"checkcpu", true);
    _processorThreshold = Integer(u"cputhreshold", 400);
    _bytesPerPixel = Integer(u"appbytesperpixel", 32);
    _width = Integer(u"appwidth", 800);
    _height = Integer(u"appheight", 600);
    _testSlow = Integer(u"testslow", 0);
    _audioChannels = Integer(u"audiochannels", 0);
    _processorThresholdSecond = Integer(u"cpusbthreshold", 800);
    _videoMemoryThreshold = Integer(u"videomemthreshold", 4096);
    _allowLoadingThread = Switch(u"allowloadingthread", true);
    _allowDoubleBuffered = Switch(u"allowdoublebuffered", true);
    _allowWebUpdater = Switch(u"allowwebupdater", false);
    // The mask clears the two lowest bits, so 1023 becomes 1020. Both limits are multiples of 4,
    // so the result stays within 256 to 4096.
    _audioBufferSize = std::clamp(Integer(u"audiobuffersize", 1024), 256, 4096) & 0xFFFC;
    _castAnimateTryCatch = Integer(u"usecastanimatetrycatch", 1);
    _windowsDelay = Integer(u"windowsdelay", 1);
    _scrollBackground = Integer(u"scrollbackground", 0);
    _paintAll = Integer(u"paintall", 0);
    // Must follow both reads: a scrollbackground of exactly 1 overrides whatever paintall held.
    if (_scrollBackground == 1) _paintAll = 1;
    _useNewSetFrame = Integer(u"usenewsetframe", 0);
    _stretchWideScreen = Integer(u"stretchwidescreen", 1);
    Debug::SaveCrashCheck(Integer(u"savecrashes", 0));
    // The number as read, not truncated: 1.5 is not 1.
    Debug::UseDebugVar(Number(u"usedebugvar", 0.0) == 1.0);
}

ConfigFileGame::~ConfigFileGame() = default;

double ConfigFileGame::Number(const char16_t* key, double def) {
    return static_cast<double>(Value(u"game", key, def));
}

int ConfigFileGame::Integer(const char16_t* key, int def) { return NumberConvert::TruncateToInt(Number(key, def)); }

// Tests the number before any truncation, so 0.5 counts as on.
bool ConfigFileGame::Switch(const char16_t* key, bool def) { return Number(key, def ? 1.0 : 0.0) != 0.0; }

int ConfigFileGame::ClampVolume(int volume) { return std::clamp(volume, 0, 127); }

// The clamped volume is what gets stored, so 200 is written as 127. With flush false, several
// changes can share one later Flush.
void ConfigFileGame::SetMusicVolume(int volume, bool flush) {
    _musicVolume = ClampVolume(volume);
    Write(u"game", u"musicvol", _musicVolume);
    if (flush) Flush();
}

void ConfigFileGame::SetSoundsVolume(int volume, bool flush) {
    _soundsVolume = ClampVolume(volume);
    Write(u"game", u"soundsvol", _soundsVolume);
    if (flush) Flush();
}

void ConfigFileGame::SetVoiceVolume(int volume, bool flush) {
    _voiceVolume = ClampVolume(volume);
    Write(u"game", u"voicevol", _voiceVolume);
    if (flush) Flush();
}

void ConfigFileGame::SetHighDetail(bool on, bool flush) {
    _highDetail = on;
    Write(u"game", u"highdetail", on ? 1 : 0);
    // An object later built from the written file reads the processor check as off;
    // _checkProcessor in this one keeps its value.
    Write(u"game", u"checkcpu", 0);
    if (flush) Flush();
}

void ConfigFileGame::SetFullScreen(bool on, bool flush) {
    _fullScreen = on;
    Write(u"game", u"fullscreen", on ? 1 : 0);
    if (flush) Flush();
}

void ConfigFileGame::SetAllowDoubleBuffered(bool on, bool flush) {
    _allowDoubleBuffered = on;
    Write(u"game", u"allowdoublebuffered", on ? 1 : 0);
    if (flush) Flush();
}
