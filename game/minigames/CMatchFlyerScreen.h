#pragma once
// Match the flyer: the front flyer of the left stack opens, the player picks the cage whose
// hidden animal it shows; a right pick earns 500 and takes the pet's flyers off the board, a
// wrong one costs 50. The round ends when no flyer is left (a bonus for the seconds left) or
// the clock runs out (50 for each flyer left). The round lives in the game state's
// MTF_GameStateData, so leaving the screen and coming back rebuilds it.
#include <memory>
#include <string>
#include <vector>

#include "game/minigames/CMiniGameScreen.h"

class CastMemberImage;
class CCage;
class CFlyer;
class CMtfConfigFile;
class ConfigFile;
class MTF_GameStateData;

class CMatchFlyerScreen : public CMiniGameScreen {
public:
    enum State {
        kStateEnter = 1,     // the board is built from the saved round
        kStateNextFlyer = 2, // the next flyer opens
        kStateWaiting = 3,   // for a cage
        kStatePicked = 4,    // a cage opens
        kStateRight = 5,
        kStateWrong = 6,
        kStateOver = 7,      // no flyer left, or the clock halted
        kStateTimeOut = 8,
        kStateWonOk = 9,     // the end dialog's OK after a win
        kStateGoOn = 10,     // commit and go on with the storyline
    };
    static constexpr int kMessageBoxId = 110;
    static constexpr int kFirstCageId = 800;

    explicit CMatchFlyerScreen(GameScriptLink* script);
    ~CMatchFlyerScreen() override;

    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void DoState(int state) override;
    void ButtonClicked(int id, int button) override;
    void Cue(CastMember* member, int type, int value) override;
    using CMiniGameScreen::Cue;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

    // A new round for the current level; builds its board with the intro box.
    void NewRound();
    // The board of the saved round (nothing while there is no round or it is over).
    void BuildBoard();
    // Stores the round into the game state (the script calls it before it leaves the screen).
    void SaveGameState();
    // The right (0) or wrong (1) picture on the script's cast; -1 only removes the last one.
    void ShowMatchingResult(int n);
    void LayoutFlyers();

    // What the flyers and cages read.
    CMtfConfigFile* GetConfig() const { return _config.get(); }
    ConfigFile* GetFlyerAnimation() const { return _flyerAnim.get(); }
    ConfigFile* GetCageAnimation() const { return _cageAnim.get(); }
    ConfigFile* GetAnimalAnimation() const { return _animalAnim.get(); }

    const std::vector<CFlyer*>& GetFlyers() const { return _flyers; }
    const std::vector<CCage*>& GetCages() const { return _cages; }
    // Flyers taken off the list whose leaving animation still runs.
    const std::vector<CFlyer*>& GetLeavingFlyers() const { return _leaving; }
    int GetSelected() const { return _selected; }
    int GetCurrent() const { return _current; }
    CastMemberImage* GetResult() const { return _result; }
    CastMemberImage* GetBackground() const { return _background; }
    CastMemberImage* GetLeftPin() const { return _leftPin; }
    CastMemberImage* GetRightPin() const { return _rightPin; }

    // The number of pets of a round at a level, and the pets chosen for it: found pets first,
    // then random non-story pets (the ones left appended last first).
    static int TargetCount(int level);
    std::vector<std::u16string> ChoosePets(int level);

private:
    MTF_GameStateData* Round() const;
    void RemoveBoard();
    // Takes a flyer off the board: its details, then the card.
    void TakeOff(CFlyer* flyer);
    void OnFlyerDone(CFlyer* flyer);
    bool InPlay();

    std::unique_ptr<CMtfConfigFile> _config;
    std::unique_ptr<ConfigFile> _flyerAnim, _cageAnim, _animalAnim, _pinsAnim, _resultAnim;
    std::unique_ptr<ConfigFile> _wonDescription, _lostDescription;
    CastMemberImage* _background = nullptr; // on the screen's cast
    CastMemberImage* _result = nullptr;     // on the script's cast
    CastMemberImage* _leftPin = nullptr;    // on the screen's cast
    CastMemberImage* _rightPin = nullptr;
    std::vector<CFlyer*> _flyers;           // on the screen's cast
    std::vector<CFlyer*> _leaving;
    std::vector<CCage*> _cages;             // on the screen's cast
    int _selected = -1;
    int _current = 0;
    bool _skipRound = false;
};
