/*
 * Gives the mini-games their common parts: the clock, the donation box, the bubble, the message
 * box and the end dialog, with null-tolerant access to the script's data. The derived screen
 * creates the clock and box, and must call DeleteClockAndBox itself, as the destructor releases
 * nothing. Anything taken off goes through ReleaseMember, which leaves the group first and then
 * lets a cast decide when to delete. The clock helpers work as a pair: a pause lasts until
 * ResumeClock.
 */
#include "game/minigames/CMiniGameScreen.h"

#include "core/ConfigFileGame.h"
#include "core/NumberConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/minigames/MiniGameDialogs.h"
#include "game/state/CZVGameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "shell/Framework.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

CMiniGameScreen::CMiniGameScreen(GameScriptLink* script, const std::u16string& name) : CMZelmyScreen(script)
{
    SetName(name);
}

CMiniGameScreen::~CMiniGameScreen() = default;

CZVGameStateData* CMiniGameScreen::GetGameState() const
{
    return GetScript() ? GetScript()->GetGameState() : nullptr;
}

CPetsInfo* CMiniGameScreen::GetPets() const { return GetScript() ? GetScript()->GetPetsInfo() : nullptr; }

int CMiniGameScreen::RandomIndex(int n)
{
    // Also guards the subtraction below: for n = 0, n - 1 would turn into the largest unsigned
    // value. For n = 8 the bounds are 0 and 7.
    if (n <= 1)
        return 0;
    return static_cast<int>(Framework::RandInt32(0, static_cast<unsigned>(n - 1)));
}

void CMiniGameScreen::ReleaseMember(CastMember* member)
{
    if (!member)
        return;
    // The group must drop its pointer before the member can be deleted.
    RemoveFromGroup(member);
    if (Cast* cast = member->GetCast()) {
        cast->SafeDelete(member);
        return;
    }
    // In no cast: SafeDelete through any cast flags it when a cast's end of frame still holds
    // it, and deletes it otherwise.
    if (Cast* any = GetScreenCast())
        any->SafeDelete(member);
    else
        delete member;
}

void CMiniGameScreen::ReleaseFromGroup(CastMember* group, CastMember* member)
{
    if (!member)
        return;
    // A member may sit in a group other than the screen's; ReleaseMember only takes it out of the
    // screen's own.
    if (group)
        group->RemoveFromGroup(member);
    ReleaseMember(member);
}

void CMiniGameScreen::CreateClockAndBox()
{
    _clock = new CGameTimer(this);
    CZVGameStateData* state = GetGameState();
    _box = new CCommonDonationBox(this, state ? state->GetDonations() : nullptr);
}

void CMiniGameScreen::DeleteClockAndBox()
{
    if (_clock) {
        // The parts are deleted while the clock itself still exists; the box below follows the
        // same order.
        _clock->DeleteObjects();
        Release(_clock);
    }
    if (_box) {
        _box->DeleteObjects();
        Release(_box);
    }
    Release(_messageBox);
    ReleaseEndDialog();
    Release(_bubble);
}

void CMiniGameScreen::OnScreenActiveChanged(bool active)
{
    if (active) {
        if (_clock) {
            _clock->Show();
            _clock->SetCounting(true);
            _clock->Resync();
        }
        if (_box)
            _box->Show();
        if (GetScript())
            GetScript()->EnableSearchUiButton(kShelterButton, false);
    } else {
        if (_clock) {
            // Counting stops while the screen is inactive, so being away costs no round time.
            _clock->SetCounting(false);
            _clock->Hide();
        }
        if (_box)
            _box->Hide();
    }
    CMZelmyScreen::OnScreenActiveChanged(active);
}

namespace {
// A dialog still up is closed before it goes, so its cast forgets it as the dialog on top.
void CloseIfUp(CastMember* dialog)
{
    // Null when there is no dialog or it is in no cast; a dialog that is not its cast's current
    // one is left attached.
    Cast* cast = dialog ? dialog->GetCast() : nullptr;
    if (cast && cast->GetDialog() == dialog)
        dialog->DetachDialog();
}
} // namespace

void CMiniGameScreen::ShowMessageBox(int id, const std::u16string& text, Font* font, FrPoint textPos,
                                     int verticalJustification, bool centred, FrPoint at)
{
    // Only one message box exists at a time, so the old one is closed and released before the new
    // pointer replaces it.
    CloseIfUp(_messageBox);
    Release(_messageBox);
    MiniGameDialogs::MessageBox box;
    box.id = id;
    box.look = GetScript() ? GetScript()->GetPopupConfig() : nullptr;
    box.cast = GetScreenCast();
    box.listener = this;
    box.text = text;
    box.textPos = textPos;
    box.font = font;
    box.verticalJustification = verticalJustification;
    box.centred = centred;
    box.at = at;
    _messageBox = MiniGameDialogs::Get()->ShowMessageBox(box);
}

void CMiniGameScreen::ReleaseEndDialog()
{
    CloseIfUp(_endDialog);
    Release(_endDialog);
}

void CMiniGameScreen::ShowEndDialog(int type, ConfigFile* description)
{
    ReleaseEndDialog();
    // The end dialog goes on the script's cast, while message boxes and bubbles go on the screen's
    // own.
    _endDialog = MiniGameDialogs::Get()->ShowEndDialog(type, this, description, GetScript() ? GetScript()->GetCast() : nullptr);
}

void CMiniGameScreen::ShowBubble(const std::u16string& image)
{
    Release(_bubble);
    _bubble = new CastMemberImage(GetScreenCast(), image, 150, 50, 7, false);
}

void CMiniGameScreen::PauseClockWhenTimeLeft()
{
    // A clock already at 0 is left running, because CMatchFlyerScreen::Cue ignores the time cue of
    // a stopped clock and the round would miss its end.
    if (_clock && _clock->GetRemaining() > 0)
        _clock->Pause(true);
}

void CMiniGameScreen::ResumeClock()
{
    if (!_clock)
        return;
    _clock->Resync();
    _clock->Pause(false);
}

bool CMiniGameScreen::ClockPaused() const { return _clock && _clock->IsStopped(); }

int CMiniGameScreen::RoundSeconds(int seconds)
{
    // Game variant 2 gives twice the time, so 120 becomes 240; the saturating sum keeps a huge
    // setting from overflowing.
    const bool doubled = GetScript() && GetScript()->GetGameVariant() == 2;
    return doubled ? NumberConvert::SaturatingAdd(seconds, seconds) : seconds;
}

int CMiniGameScreen::TovoHack()
{
    return GameScriptLink::DeveloperSwitch(GetScript() ? GetScript()->GetFramework() : nullptr);
}

void CMiniGameScreen::StopMusic()
{
    if (GetScript())
        GetScript()->StopScreenMusic();
}

void CMiniGameScreen::HideLoadingSplash()
{
    if (GetScript())
        GetScript()->ShowLoadingSplash(false);
}
