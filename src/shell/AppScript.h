#pragma once
// The framework's script for everything between the program's start and a played game:
// splash, menu, dialogs and the hand-over to the game's own states.
#include <memory>
#include <string>

#include "shell/Script.h"

class Cast;
class CastMember;
class CastMemberText;
class ConfigFilePlayers;
class Framework;
class GameTime;
class LoadingThread;
class Music;
class Sound;
class Tracker;

class AppScript : public Script {
public:
    AppScript(Framework* framework, GameTime* gameTime);
    ~AppScript() override;

    // The usage tracker, made on first use when [game] "betatracker" is on; else null.
    virtual Tracker* GetTracker();
    virtual void StartMenuMusic();
    // Forgets the options or rules dialog when the member is one of them (it is being deleted).
    void OptionsRulesCheck(CastMember* member) override;
    // Pauses and resumes the usage tracker, when there is one.
    void TrackerLevelPaused(bool paused) override;
    virtual Cast* GetCast();
    virtual int GetGameVariant();
    virtual void SetGameVariant(int variant);
    virtual void UnsetGameVariant();
    virtual void DeletedPlayer(const std::u16string& name);
    virtual void SetEarlyUpdate(bool early);
    virtual void SetOption(int bits);
    int GetOptions() const { return _options; }

    // The menu's resources: the standard dialog descriptions and the menu's files, read on
    // the loader thread when threaded. The screen flow reads them here; until it does, there
    // is nothing to read and the answer is 0.
    int LoadMenuResources(bool threaded) override;
    // Waits for the menu's and then the game's loader and deletes each. A loader never told
    // to start has nothing to finish: it is stopped rather than waited for.
    virtual void WaitOnThreads();

    // [multiline] "split" and "end" of "cfg/menu.cfg", published when the menu files are read.
    static int GetMultilineSplit();
    static std::u16string GetMultilineEnd();
    static void SetMultiline(int split, const std::u16string& end);

    // Read and written by the dialogs.
    bool _usePlayerLocations = false;
    bool _usePlayerRatings = false;
    CastMemberText* _playerLine = nullptr; // the menu cast owns it
    CastMemberText* _ratingLine = nullptr; // the menu cast owns it
    std::unique_ptr<Music> _menuMusic;
    std::unique_ptr<Sound> _volumeSound;
    std::unique_ptr<ConfigFilePlayers> _players;
    CastMember* _optionsDialog = nullptr; // its cast owns it
    CastMember* _rulesDialog = nullptr;   // its cast owns it
    // The background loaders of the menu's and the game's resources.
    std::unique_ptr<LoadingThread> _menuLoader;
    std::unique_ptr<LoadingThread> _gameLoader;

protected:
    Framework* _framework; // not owned
    Cast* _currentCast = nullptr; // not owned
    std::unique_ptr<Tracker> _tracker;
    int _gameVariant = -1;
    bool _earlyUpdate = false;
    int _options = 1;

private:
    static int _multilineSplit;
    static std::u16string _multilineEnd;
};
