#include "game/screens/CMZelmyScreen.h"

#include "core/Dimension.h"
#include "game/flow/GameScriptLink.h"
#include "shell/Framework.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"

CMZelmyScreen::CMZelmyScreen(GameScriptLink* script)
    // Made outside every cast: inactive until shown, so neither painted nor stepped. (Made in the
    // cast and taken out at once, it would wait in the cast's removed list until the frame ends,
    // and deleting it before then would leave the cast a dangling entry.)
    : CastMemberAnimationManager(script ? script->GetFramework() : nullptr, nullptr, Dimension(kWidth, kHeight), 0,
                                 0, kPriority, false),
      _script(script)
{
    SetName(u"CMZelmyScreen");
    UseTransparency(false);
    // A screen paints its own background members.
    if (Cast* own = GetScreenCast())
        own->SetBackground(static_cast<Image*>(nullptr));
}

CMZelmyScreen::~CMZelmyScreen() = default;

void CMZelmyScreen::AddToGroup(CastMember*) {}
void CMZelmyScreen::RemoveFromGroup(CastMember*) {}
void CMZelmyScreen::GroupHide() {}
void CMZelmyScreen::GroupShow(bool show) { Show(show); }

void CMZelmyScreen::ClearScreenCast()
{
    Cast* own = GetScreenCast();
    if (!own)
        return;
    while (CastMember* last = own->Back()) {
        last->DeleteOnRemovedFromCast(true);
        own->Remove(last, false);
    }
}

void CMZelmyScreen::DiscardMember(CastMember* member)
{
    if (!member)
        return;
    if (Cast* cast = member->GetCast() ? member->GetCast() : GetScreenCast())
        cast->SafeDelete(member);
    else
        delete member;
}

Cast* CMZelmyScreen::GetScreenCast()
{
    AnimationManager* inner = GetSecondaryAnim();
    return inner ? inner->GetCast() : nullptr;
}

void CMZelmyScreen::CreateScreenObjects() {}
void CMZelmyScreen::DeleteScreenObjects() {}
bool CMZelmyScreen::IsScreenActive() { return _active; }

void CMZelmyScreen::SetScreenActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    OnScreenActiveChanged(active);
}

void CMZelmyScreen::OnScreenActiveChanged(bool active)
{
    if (active) {
        StartAnimationManager();
        SetCast(_script ? _script->GetCast() : nullptr);
    } else {
        StopAnimationManager();
        SetCast(nullptr);
    }
}
