/*
 * Moves a clue line up and plays its removal, both through states of the text member.
 * MoveUpOneLine adds to a pending distance and orders a state change; DoState turns the whole
 * distance into one move. PlayRemoveAnimation runs the shared animation file, whose end arrives in
 * Cue and is reported to the screen.
 */
#include "game/search/CMClueText.h"

#include <memory>

#include "core/ConfigFile.h"
#include "game/search/CSearchConfigFile.h"
#include "game/search/CSearchScreen.h"
#include "sprites/CueNumbers.h"

namespace {
std::unique_ptr<ConfigFile>& Shared()
{
    static std::unique_ptr<ConfigFile> file;
    return file;
}
} // namespace

ConfigFile* CMClueText::GetAnimationFile()
{
    // A release just empties the holder, so a later call opens the file again; pointers obtained
    // before the release are then invalid.
    if (!Shared()) {
        Shared() = std::make_unique<ConfigFile>(kAnimationFile);
        Shared()->AllowFlushes(false);
    }
    return Shared().get();
}

void CMClueText::ReleaseAnimationFile() { Shared().reset(); }

CMClueText::CMClueText(CSearchScreen* screen, Cast* cast, const std::u16string& text, Font* font, Color color, int x,
                       int y, int priority, int width, int height)
    : CastMemberTextImage(cast, text, font, color, x, y, priority, width, height),
      _screen(screen)
{
    SetName(u"CMClueText");
}

CMClueText::~CMClueText() = default;

void CMClueText::FinishMove()
{
    if (IsMoving())
        Move(_moveToX, _moveToY, true);
    _moving = false;
}

void CMClueText::MoveUpOneLine(int delay)
{
    FinishMove();
    const int spacing = _screen && _screen->GetConfig() ? _screen->GetConfig()->lineSpacing : 0;
    // Up is negative: with a spacing of 20, two orders before the state runs add up to -40.
    _pendingMove -= spacing;
    ChangeState(kMoveUpState, delay);
}

void CMClueText::PlayRemoveAnimation(int delay)
{
    FinishMove();
    ContinueAnimation(GetAnimationFile(), this, kRemoveState, delay);
}

void CMClueText::DoState(int state)
{
    CastMemberTextImage::DoState(state);
    if (state != kMoveUpState)
        return;
    const int time = _screen && _screen->GetConfig() ? _screen->GetConfig()->moveUpTime : 300;
    MoveTo(GetX(), GetY() + _pendingMove, static_cast<unsigned>(time > 0 ? time : 1), false, 10.0f);
    // Cleared once the move has started, or the next order would repeat this distance.
    _pendingMove = 0;
}

void CMClueText::Cue(CastMember* member, int type, int value)
{
    // The removal animation is over: the screen deletes the line.
    if (type == CUE_ANIMATION_DONE && member == this && _screen) {
        _screen->RemovedClueLineDone(this);
        return;
    }
    CastMemberTextImage::Cue(member, type, value);
}
