#pragma once
// What the two mini-game screens share: the round clock and the donation box on the script's
// cast, the message box and the result dialog, the bubble, the developer switch "tovo_hack",
// and the one way their members are let go.
//
// Every member a mini-game makes is listed by one cast, which owns it; the screen keeps only
// pointers and lets each member go exactly once through ReleaseMember, which leaves the
// deleting to whoever owns the member at that moment. Nothing here deletes a listed member
// itself.
#include <string>

#include "game/screens/CMZelmyScreen.h"
#include "sprites/DialogListener.h"

class CCommonDonationBox;
class CGameTimer;
class ConfigFile;
class CPetsInfo;
class CZVGameStateData;
class Font;

class CMiniGameScreen : public CMZelmyScreen, public DialogListener {
public:
    // The shelter (journal) button of the common search interface.
    static constexpr int kShelterButton = 101;

    ~CMiniGameScreen() override;

    // Inactive: the clock stops counting, clock and box hide. Active: both show, the clock
    // counts again from now on, and the shelter (journal) button is off.
    void OnScreenActiveChanged(bool active) override;

    // Lets the member go exactly once: it leaves the screen's group, and the cast listing it
    // (or the one whose end of frame still has it) deletes it at the end of the frame; one
    // listed nowhere goes now.
    void ReleaseMember(CastMember* member);
    template <class T>
    void Release(T*& member)
    {
        ReleaseMember(member);
        member = nullptr;
    }
    // Takes a member out of a group and lets it go.
    void ReleaseFromGroup(CastMember* group, CastMember* member);

    CGameTimer* GetClock() const { return _clock; }
    CCommonDonationBox* GetDonationBox() const { return _box; }
    CastMember* GetMessageBox() const { return _messageBox; }
    CastMember* GetEndDialog() const { return _endDialog; }
    CastMember* GetBubble() const { return _bubble; }
    bool IsCreated() const { return _created; }

    CZVGameStateData* GetGameState() const;
    CPetsInfo* GetPets() const;
    // A uniformly random index below n (n at least 1).
    static int RandomIndex(int n);

protected:
    CMiniGameScreen(GameScriptLink* script, const std::u16string& name);

    // The clock and the donation box (on the player's donations), on the script's cast.
    void CreateClockAndBox();
    // Both, the message box, the result dialog and the bubble go.
    void DeleteClockAndBox();

    // Replaces the message box by a new one with the text (the earlier one is closed if it is
    // still up, and goes).
    void ShowMessageBox(int id, const std::u16string& text, Font* font, FrPoint textPos, int verticalJustification,
                        bool centred, FrPoint at);
    // Replaces the result dialog by a new one of the type, on the script's cast.
    void ShowEndDialog(int type, ConfigFile* description);
    void ReleaseEndDialog();
    void ShowBubble(const std::u16string& image);

    // The clock stops where it is (when it has time left) / counts on from now.
    void PauseClockWhenTimeLeft();
    void ResumeClock();
    bool ClockPaused() const;
    // Seconds of the round: doubled in game variant 2.
    int RoundSeconds(int seconds);
    // [game] tovo_hack of "game.cfg" (0 normal play).
    int TovoHack();
    void StopMusic();
    void HideLoadingSplash();

    bool _created = false;
    CGameTimer* _clock = nullptr;        // on the script's cast
    CCommonDonationBox* _box = nullptr;  // on the script's cast
    CastMember* _messageBox = nullptr;   // on the screen's cast while shown
    CastMember* _endDialog = nullptr;    // on the script's cast while shown
    CastMember* _bubble = nullptr;       // on the screen's cast
};
