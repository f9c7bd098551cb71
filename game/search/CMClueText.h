#pragma once
// One line of the clue list, a text member of the script's cast. It slides up one line at a
// time as the lines above it leave (steps ordered before it moves travel together in one move)
// and plays the removal animation of "cfg/animations/SearchScreen/ClueTextAnimations.cfg"
// from its state 200 when its clue is gone; that animation ends with "Done", and its end
// (cue 13) tells the screen, which deletes the line.
#include <string>

#include "core/Color.h"
#include "sprites/CastMemberTextImage.h"

class CSearchScreen;
class ConfigFile;

class CMClueText : public CastMemberTextImage {
public:
    static constexpr int kMoveUpState = 1001;
    static constexpr int kRemoveState = 200;
    static constexpr const char16_t* kAnimationFile = u"cfg/animations/SearchScreen/ClueTextAnimations.cfg";

    CMClueText(CSearchScreen* screen, Cast* cast, const std::u16string& text, Font* font, Color color, int x, int y,
               int priority, int width, int height);
    ~CMClueText() override;

    void MoveUpOneLine(int delay);
    void PlayRemoveAnimation(int delay);

    void DoState(int state) override;
    void Cue(CastMember* member, int type, int value) override;
    using CastMemberTextImage::Cue;

    int GetPendingMove() const { return _pendingMove; }
    CSearchScreen* GetScreen() const { return _screen; }

    // The removal animation, opened on first use and shared by every line; released with the
    // last search screen.
    static ConfigFile* GetAnimationFile();
    static void ReleaseAnimationFile();

private:
    // A line still moving is put at the end of its move at once.
    void FinishMove();

    CSearchScreen* _screen; // not owned
    int _pendingMove = 0;
};
