/*
 * Holds the members of a screen in one list sorted by ascending priority and runs their frame
 * step, painting, input and dialogs. Stepping and painting walk the list from back to front and
 * input walks it from the front, so a low priority number means on top and asked first. Members
 * that leave are queued in _removed, and EndAnimationCycle settles at the end of the frame which
 * of them are deleted. Roles such as _dragged, _mouseOver or _mainDialog are plain pointers into
 * the list, so code that takes a member out must clear them. Loops that call into members run over
 * a snapshot and test the list again where a handler may have deleted something.
 */
#include "sprites/Cast.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/ConfigFileGame.h"
#include "core/Format.h"
#include "core/LogLock.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/FlashBackground.h"
#include "graphics/FullScreenFlashPlayer.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "platform/FlashKit.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/DialogAttachListener.h"
#include "sprites/InputCatcher.h"
#include "sprites/Receiver.h"
#include "sprites/ScreenScript.h"

namespace {

// Member type kept apart as the cast's cursor.
constexpr int kCursorType = 5;
// Presses are ignored this long after a dialog was attached.
constexpr unsigned kAttachGuardMs = 350;
// AttachDialog sends releases and moves at this coordinate. It lies far outside the 800 x 600
// picture, so a member that held the pointer sees it let go away from itself.
constexpr int kSyntheticRelease = 10000;
// The scrolling background covers the game's fixed picture size.
constexpr short kScrollW = 800;
constexpr short kScrollH = 600;

} // namespace

// ---------------------------------------------------------------- settings and shell

// Services of the shell. Without the framework object (tests, tools) the cast runs as on a
// focused, high-detail screen with the default settings.
ConfigFileGame* Cast::Settings() const
{
    AppServices* app = AppServices::Get();
    return app ? app->GetGameConfig() : nullptr;
}

// Chooses how a fade is drawn: with high detail AdjustAlpha sets the alpha of the fade canvas,
// without it FadeSpecial may fill the screen with darkening blocks instead.
bool Cast::HighDetail() const
{
    AppServices* app = AppServices::Get();
    return app ? app->GetHighDetail() : true;
}

// Gates MouseMove, MouseHover and JoystickMove. Presses, releases and keys are handled without
// asking it.
bool Cast::HasInputFocus() const
{
    AppServices* app = AppServices::Get();
    return app ? app->HasInputFocus() : true;
}

void Cast::OptionsRulesCheck(ScreenScript* script, CastMember* member)
{
    if (script)
        script->OptionsRulesCheck(member);
}

// A background named in the image index: the grid stays locked there while the cast shows it.
Image* Cast::LoadBackgroundImage(const std::u16string& key)
{
    ImageResource* resource = ImageResources::Get(key);
    if (!resource)
        return nullptr;
    // The lock comes after the lookup has succeeded, so a null result means that no lock was taken
    // and the caller has nothing to release.
    ImageResources::Lock(key);
    auto* image = new Image(resource, 0, 0, false, false);
    // The index owns the grid, whatever other images over it were allowed to do.
    image->MarkAsCastMemberCopy();
    return image;
}

void Cast::ReleaseBackgroundImage(const std::u16string& key) { ImageResources::Unlock(key); }

void Cast::SetFpsText(int fps, int averageFps)
{
    if (_fpsText)
        _fpsText->SetText(Fmt::Format(u"FPS: %d, Ave: %d", fps, averageFps));
}

void Cast::ShowFPS(bool show, Font* font)
{
    // Without a font the call changes nothing, not even the show flag, so hiding the text needs a
    // font as well.
    if (!font)
        return;
    _fpsFont = font;
    _showFps = show;
    if (show && !_fpsText) {
        const Color grey(192, 192, 192, 255);
        _fpsText = new CastMemberText(this, u"FPS: ", font, grey, grey, Color(0, 0, 0, 255), 250, 20, 10, 0);
        _fpsText->SetName(u"fps");
        // The cast made it: whatever takes it out of the list deletes it with the frame.
        _fpsText->DeleteOnRemovedFromCast(true);
    }
    if (_fpsText)
        _fpsText->Show(show);
}

// Values the cast reads from the settings file every frame.
bool Cast::UseAnimateTryCatch() const
{
    ConfigFileGame* settings = Settings();
    return settings ? settings->_castAnimateTryCatch != 0 : true;
}

int Cast::ScrollBackground() const
{
    ConfigFileGame* settings = Settings();
    return settings ? settings->_scrollBackground : 0;
}

// ---------------------------------------------------------------- construction

Cast::Cast(CastHost* host, Canvas* fadeCanvas) : _host(host), _fadeCanvas(fadeCanvas)
{
    // The fade level starts at the host's current one. _fadeActive is not set from it here; that
    // waits for the first AdjustAlpha.
    if (_host)
        _fadeAlpha = _host->GetMasterAlpha();
}

Cast::~Cast()
{
    // Runs first so that queued members get their remove listener while the list, the roles and
    // the host are still usable. StopFullScreenFlashMovie further down may ask the host for a
    // repaint, so the host must still be alive here.
    EndAnimationCycle();
    // The cursor outlives the cast (the framework owns it): it must not point back here.
    if (_cursor && _cursor->_cast == this)
        _cursor->_cast = nullptr;
    _cursor = nullptr;
    _fadeCanvas = nullptr;
    DestroyCastMembers(nullptr);
    StopFullScreenFlashMovie();
    FreeFlashBackground();
    // The background goes with the cast; its grid must not stay locked in the index.
    if (!_backgroundKey.empty())
        ReleaseBackgroundImage(_backgroundKey);
    _background.reset();
}

void Cast::DestroyCastMembers(ScreenScript* script)
{
    // The receivers and the pointer roles go before the first member does, so nothing reached from
    // a member's destructor finds a role pointing at a half-destroyed object.
    _receivers.clear();
    _restricted.clear();
    _dragged = nullptr;
    _tracked = nullptr;
    _mouseOver = nullptr;
    _hover = nullptr;
    _joystickOver = nullptr;
    while (!_members.empty()) {
        // The member leaves the list before it is destroyed, so code run by its destructor sees a
        // list without it. Taking from the back also avoids shifting the remaining entries.
        std::unique_ptr<CastMember> member = std::move(_members.back());
        _members.pop_back();
        // Counts departures from the lists. Animate compares the count with the value at its start
        // to learn whether its copy may hold dead pointers, so code that takes members out must
        // raise it.
        ++_membersLeft;
        if (script)
            OptionsRulesCheck(script, member.get());
        // The member is going; it must not try to leave this cast from its destructor path.
        member->_cast = nullptr;
        member.reset();
    }
    ClearDirtyRects(true);
    _mainDialog = nullptr;
    _childDialog = nullptr;
    _pressDialog = nullptr;
    _fpsText = nullptr;
}

// Without a host the time of the last Animate call stands in, so the clock then moves on once per
// frame step.
unsigned Cast::GetCurTime() const { return _host ? _host->GetCurTime() : _lastAnimate; }
int Cast::ScreenWidth() const { return _host ? _host->GetScreenWidth() : Rectangle::GetScreenW(); }
int Cast::ScreenHeight() const { return _host ? _host->GetScreenHeight() : Rectangle::GetScreenH(); }
SDL_PixelFormat* Cast::GetPaintFormat() const { return _host ? _host->GetPaintFormat() : nullptr; }
void Cast::RepaintAll() { if (_host) _host->RepaintAll(); }
bool Cast::TransitionRunning() const { return _host && _host->TransitionRunning(); }
bool Cast::ScreenFadeFullRange() const { return _host && _host->ScreenFadeFullRange(); }

// ---------------------------------------------------------------- membership

void Cast::Add(CastMember* member)
{
    // A second Add of a listed member has to stop here: wrapping the same pointer in another
    // unique_ptr would delete it twice.
    if (!member || Contains(member))
        return;
    // The cursor is held by a plain pointer outside the list. The cast does not own it, and
    // Animate and PaintCursor handle it separately from the members.
    if (member->GetClassMemberType() == kCursorType) {
        _cursor = member;
        return;
    }
    // A member taken out earlier in this frame (here or from another cast) comes back: it is
    // no longer queued there, and this cast owns it from now on.
    std::unique_ptr<CastMember> owned;
    // Ownership must move out of the old queue. If the entry stayed there, that cast's
    // EndAnimationCycle would still hold a second owner of a member listed here.
    if (Cast* from = member->_removedFrom)
        owned = from->TakeRemoved(member);
    if (!owned)
        owned.reset(member);
    member->_removedFrom = nullptr;
    const int priority = member->GetPriority();
    // Finds the first member whose priority is not lower. With priorities 10, 20, 20, 30, a new 20
    // goes to the second place, ahead of the other two, so among equals the newest is on top and
    // gets input first.
    auto at = std::find_if(_members.begin(), _members.end(),
                           [priority](const std::unique_ptr<CastMember>& m) { return m->GetPriority() >= priority; });
    _members.insert(at, std::move(owned));
    member->Repaint();
}

void Cast::Resort(CastMember* member)
{
    // A member's priority may have changed while it was listed, so it is searched by address and
    // not by its sorted place. One that is not listed is left alone.
    auto it = std::find_if(_members.begin(), _members.end(),
                           [member](const std::unique_ptr<CastMember>& m) { return m.get() == member; });
    if (it == _members.end())
        return;
    // Ownership is moved out before the erase, which would otherwise delete the member.
    // Reinsertion follows the rule of Add, so even with an unchanged priority the member moves
    // ahead of its equals.
    std::unique_ptr<CastMember> owned = std::move(*it);
    _members.erase(it);
    ++_membersLeft;
    const int priority = member->GetPriority();
    auto at = std::find_if(_members.begin(), _members.end(),
                           [priority](const std::unique_ptr<CastMember>& m) { return m->GetPriority() >= priority; });
    _members.insert(at, std::move(owned));
    member->Repaint();
}

void Cast::Remove(CastMember* member, bool quiet)
{
    // From the back: a screen taken down empties its cast back to front.
    auto found = std::find_if(_members.rbegin(), _members.rend(),
                              [member](const std::unique_ptr<CastMember>& m) { return m.get() == member; });
    if (found == _members.rend())
        return;
    // base() of a reverse iterator points one element past the one it stands for, so it is
    // advanced first to get the forward iterator of the found member.
    auto it = std::next(found).base();
    std::unique_ptr<CastMember> owned = std::move(*it);
    _members.erase(it);
    ++_membersLeft;
    // Whether it moves on or is deleted later, it holds no role here any more.
    ForgetMember(member);
    if (quiet) {
        // Re-sorting or moving to another cast: whoever adds it next owns it.
        owned.release();
        return;
    }
    // The area it covered has to be repainted, or its picture would stay on the screen after it
    // has left.
    AddMemberDirty(member);
    // Clearing _cast makes Animate skip the member for the rest of the pass, while _removedFrom
    // lets Add and SafeDelete find the queue that owns it. The object stays alive until
    // EndAnimationCycle, so snapshots taken earlier in the frame can still reach it.
    member->_cast = nullptr;
    member->_removedFrom = this;
    _removed.push_back(std::move(owned));
}

std::unique_ptr<CastMember> Cast::TakeRemoved(CastMember* member)
{
    // Returns null when the member is not queued here, for instance while EndAnimationCycle holds
    // it in its batch. Otherwise the caller becomes the owner.
    auto it = std::find_if(_removed.begin(), _removed.end(),
                           [member](const std::unique_ptr<CastMember>& m) { return m.get() == member; });
    if (it == _removed.end())
        return nullptr;
    std::unique_ptr<CastMember> owned = std::move(*it);
    _removed.erase(it);
    ++_membersLeft;
    return owned;
}

void Cast::ForgetMember(CastMember* member)
{
    // A new pointer role for members belongs in this table as well, or it would dangle after the
    // member is deleted. The cursor is missing because it is not a listed member; SafeDelete
    // clears it separately.
    CastMember** roles[] = {&_dragged, &_tracked, &_mouseOver, &_hover, &_joystickOver,
                            &_mainDialog, &_childDialog, &_pressDialog};
    for (CastMember** role : roles) {
        if (*role == member)
            *role = nullptr;
    }
    if (_fpsText == member)
        _fpsText = nullptr;
}

bool Cast::AddMemberDirty(CastMember* member)
{
    // The rectangle is copied, so the queued area stays as it was even if the member moves or is
    // deleted later. The result is false when the area is off the screen and nothing was queued.
    auto rect = std::make_unique<Rectangle>(member->GetTotalScreenRect());
    if (!rect->OnScreen())
        return false;
    return AddDirtyRect(rect, false);
}

void Cast::RemoveAll()
{
    // Entries already moved out stay in _members as null pointers until the clear below, so
    // nothing called from this loop may walk the list and use its entries.
    for (auto& m : _members) {
        AddMemberDirty(m.get());
        DebugVar2(0, u"%s Cast::RemoveAll push_back member 0x%x %s", GetName(),
                  reinterpret_cast<uintptr_t>(m.get()), m->GetName());
        m->_removedFrom = this;
        m->_cast = nullptr;
        ForgetMember(m.get());
        _removed.push_back(std::move(m));
    }
    _members.clear();
    ++_membersLeft;
}

void Cast::SafeDelete(CastMember* member)
{
    if (!member)
        return;
    if (Contains(member)) {
        // Both roles are read before SetCast, because leaving the cast clears them. The cancel
        // calls come afterwards, when the member has already left but is still alive in the queue.
        const bool tracked = _tracked == member, dragged = _dragged == member;
        // The flag must be set by the time EndAnimationCycle looks at the member, otherwise it
        // would be released there and not deleted.
        member->DeleteOnRemovedFromCast(true);
        member->SetCast(nullptr); // leaving forgets its roles here
        if (tracked)
            member->CancelTracking();
        if (dragged)
            member->CancelDragging();
        return;
    }
    // Another cast still lists it: that cast deletes it at the end of its frame.
    if (Cast* other = member->GetCast()) {
        if (other != this) {
            other->SafeDelete(member);
            return;
        }
    }
    // Already queued (here or elsewhere): flag it, the end of the frame deletes it once.
    if (member->_removedFrom) {
        member->DeleteOnRemovedFromCast(true);
        return;
    }
    if (member == _cursor)
        _cursor = nullptr;
    // What gets here is in no cast and in no queue, so no end of a frame would delete it. It goes
    // at once, and for this case Animate and BroadcastToMembers test their copies before using a
    // pointer.
    ForgetMember(member);
    delete member;
}

void Cast::EndAnimationCycle()
{
    // Members removed by a remove listener go into the list again; take them in rounds.
    while (!_removed.empty()) {
        // Swapping leaves _removed empty, so listeners can queue further members without
        // disturbing this loop. The outer loop then takes those in the next round, which means it
        // ends only when listeners stop removing members.
        MemberList batch;
        batch.swap(_removed);
        ++_membersLeft;
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            std::unique_ptr<CastMember> member = std::move(*it);
            CastMember* raw = member.get();
            try {
                // Still queued while the listener runs, so a SafeDelete from there only flags it.
                raw->RemovedFromCast();
                // If the listener added the member to a cast, TakeRemoved found no queue entry, as
                // the batch holds it, and Add made an owner of its own. This one must then let go,
                // or the member would be deleted twice. The queue test covers a member that joined
                // and left again, where _removedFrom points here once more.
                if (raw->GetCast() || raw->_removedFrom != this || RemovedMembersContains(raw)) {
                    // Joined a cast again from its remove listener (maybe to leave it again):
                    // whoever lists it now owns it.
                    member.release();
                    continue;
                }
                raw->_removedFrom = nullptr;
                if (raw->GetDeleteOnRemoved()) {
                    // The listener may have given the member a role again, so the roles are
                    // cleared once more before it is deleted.
                    ForgetMember(raw);
                    member.reset();
                } else {
                    // It merely left: its owner is whoever holds it now.
                    member.release();
                }
            } catch (...) {
                // After an exception the state of the object is unknown, so it is let go without
                // running its destructor. The catch sits inside the loop so the rest of the batch
                // is still settled.
                member.release();
                DebugVar2(0, u"WARNING: Exception in RemovedFromCast trying to use an object already deleted - 0x%x",
                          reinterpret_cast<uintptr_t>(raw));
            }
        }
    }
}

// Compares addresses without looking into the member, so it may be asked about a pointer whose
// object has been deleted. The loops over snapshots rely on this.
bool Cast::Contains(CastMember* member) const
{
    return std::any_of(_members.begin(), _members.end(),
                       [member](const std::unique_ptr<CastMember>& m) { return m.get() == member; });
}

bool Cast::RemovedMembersContains(CastMember* member) const
{
    return std::any_of(_removed.begin(), _removed.end(),
                       [member](const std::unique_ptr<CastMember>& m) { return m.get() == member; });
}

std::vector<CastMember*> Cast::GetCastMembers() const { return Snapshot(); }

std::vector<CastMember*> Cast::Snapshot() const
{
    // The copy holds plain pointers and owns nothing. It keeps the iteration valid while handlers
    // add or remove members, but a pointer in it can die during the loop, and members added
    // meanwhile are not visited.
    std::vector<CastMember*> list;
    list.reserve(_members.size());
    for (const auto& m : _members)
        list.push_back(m.get());
    return list;
}

void Cast::SetCursor(CastMember* cursor) { _cursor = cursor; }

void Cast::ForgetHover(CastMember* member)
{
    if (_hover == member)
        _hover = nullptr;
}

void Cast::HideVisible(int ms)
{
    for (CastMember* m : Snapshot()) {
        // Members already hidden are left unmarked, so RestoreHidden will not show something that
        // was invisible before.
        if (!m->IsVisible() || m->IsHiddenByCast())
            continue;
        // The alpha is handed over before hiding starts, because a fade changes it and
        // RestoreHidden needs the value from before.
        m->SetHiddenByCast(true, m->GetAlpha());
        if (ms > 0)
            m->FadeHide(static_cast<unsigned>(ms), nullptr);
        else
            m->Hide();
    }
}

void Cast::RestoreHidden(int ms)
{
    for (CastMember* m : Snapshot()) {
        if (!m->IsHiddenByCast())
            continue;
        m->SetHiddenByCast(false, m->GetHiddenAlpha());
        if (ms > 0) {
            // Alpha goes to zero before Show, so the member does not flash at full strength before
            // the fade brings it up to the stored alpha.
            m->SetAlpha(0);
            m->Show();
            m->FadeIn(m->GetHiddenAlpha(), static_cast<unsigned>(ms), nullptr);
        } else {
            m->SetAlpha(m->GetHiddenAlpha());
            m->Show();
        }
    }
}

void Cast::BroadcastToMembers(CastMember* sender, const std::u16string& message,
                              const BroadcastArgs& args)
{
    // The sender is not left out, so it gets its own message too if it is listed. A queued member
    // still hears the message until the frame ends.
    for (CastMember* m : Snapshot()) {
        // A handler may have destroyed the members outright; those still listed or queued live.
        if (!Contains(m) && !RemovedMembersContains(m))
            continue;
        m->OnBroadcast(sender, message, args);
    }
}

// ---------------------------------------------------------------- frame step

void Cast::Start()
{
    _mouseOver = nullptr;
    _joystickOver = nullptr;
    _showFps = false;
    // Makes the next Animate take a fresh start time for the frame count, so the time spent
    // stopped does not count in the first figure.
    _fpsStarted = false;
    _fpsFrames = 0;
    _fps = 0;
}

void Cast::Stop()
{
    if (_hover)
        _hover->OnMouseHoverEnded();
    _hover = nullptr;
}

int Cast::Animate(unsigned now, bool paused, int averageFps)
{
    // Unsigned subtraction gives the right span even when the millisecond counter wraps around
    // between two frames.
    const unsigned elapsed = now - _lastAnimate;
    _lastAnimate = now;
    _tickAccumulator += elapsed * _ticksPerMs;
    // The running totals are rounded and then subtracted, so fractions carry over and are not lost
    // per frame. At 0.1 ticks per ms and 16 ms frames the totals 1.6, 3.2 and 4.8 round to 2, 3
    // and 5, which gives 2, 1 and 2 ticks. Rounding 1.6 alone would give 2 each time and drift
    // ahead.
    _frameTicks = static_cast<int>(static_cast<long long>(_tickAccumulator + 0.5) -
                                   static_cast<long long>(_prevTickAccumulator + 0.5));
    _prevTickAccumulator = _tickAccumulator;

    const bool guard = UseAnimateTryCatch();
    std::vector<CastMember*> copy = Snapshot();
    const unsigned left = _membersLeft;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        CastMember* m = *it;
        // Deleted during this pass (only members in no list can be deleted at once). While no
        // member left a list, every one of the copy is still listed.
        if (_membersLeft != left && !Contains(m) && !RemovedMembersContains(m))
            continue;
        if (paused && m->Pauseable())
            continue;
        // A member removed earlier in this pass is still alive in the queue but belongs to no
        // cast, so it gets no further step.
        if (!m->GetCast())
            continue;
        if (!guard) {
            m->Animate(now);
            continue;
        }
        try {
            m->Animate(now);
        } catch (...) {
            DebugVar2(-1, u"WARNING: In Cast Animate, uninitialized cast member caused an exception.  %d",
                      reinterpret_cast<uintptr_t>(m));
            DebugFlush();
        }
    }

    int result = 0;
    const unsigned ticks = Ticks::Now();
    if (!_fpsStarted) {
        _fpsStarted = true;
        _fpsStart = ticks;
    }
    ++_fpsFrames;
    // A figure is made about twice a second by doubling the frames counted, so 31 frames give 62.
    // The result is nonzero only in the frame that closes such a span; in between the method
    // returns 0.
    if (ticks - _fpsStart > 500) {
        _fpsStart = ticks;
        _fps = _fpsFrames * 2;
        _fpsFrames = 0;
        result = _fps;
    }
    if (_showFps && result > 0 && _fpsText && _fpsText->IsVisible())
        SetFpsText(result, averageFps);

    // The cursor is not in the list, so it is stepped here, after the members. It is left out
    // while the block fade covers the screen.
    if (!_specialFade && _cursor) {
        _cursor->SetDirty(true);
        _cursor->Animate(now);
    }

    if (_flashPlaying) {
        // While the movie runs it covers the screen, so one step and a full repaint are enough.
        // The members above have had their step all the same.
        if (IsFullScreenFlashMoviePlaying()) {
            StepFullScreenFlashPlayer();
            RepaintAll();
            return result;
        }
        // The movie ended: a movie of a level keeps its last frame as the background.
        Image* frame = GetFlashFrameImage();
        if (_flashLevel != 0 && frame && _background)
            _background->BlitInto(frame, 0, 0);
        StopFullScreenFlashPlayer();
        _flashPlaying = false;
        RepaintAll();
    }
    return result;
}

bool Cast::IsMoving()
{
    return std::any_of(_members.begin(), _members.end(),
                       [](const std::unique_ptr<CastMember>& m) { return m->IsMoving(); });
}

void Cast::AdjustPauseTimes(unsigned ms)
{
    for (CastMember* m : Snapshot())
        m->AdjustPauseTimes(ms);
}

void Cast::OnPause()
{
    for (CastMember* m : Snapshot()) {
        if (m->Pauseable() && m->GetHideOnPause() && m->IsVisible()) {
            // Marks what the pause itself hid. OnResume shows just the marked members again, so
            // one that was hidden before the pause stays hidden.
            m->SetHiddenByPause(true);
            m->Hide();
        }
        m->OnPause();
    }
}

void Cast::OnResume()
{
    for (CastMember* m : Snapshot()) {
        if (m->IsHiddenByPause()) {
            m->SetHiddenByPause(false);
            m->Show();
        }
        m->OnResume();
    }
}

void Cast::Dump()
{
    DebugVar2(0, u"START Cast::Dump, Cast Name: %s, Cast Size: %d", GetName(), Size());
    for (CastMember* m : Snapshot())
        DebugVar2(0, u"CastMember Name: %s, visible: %d", m->GetName(), m->IsVisible() ? 1 : 0);
    DebugVar2(0, u"END Cast::Dump");
    LogLock lock;
    DebugFlush();
}

// ---------------------------------------------------------------- dirty rectangles

void Cast::AddDirtyRect(short x, short y, short w, short h, bool force)
{
    auto rect = std::make_unique<Rectangle>(x, y, w, h);
    AddDirtyRect(rect, force);
}

bool Cast::AddDirtyRect(std::unique_ptr<Rectangle>& rect, bool force)
{
    // On success the list takes the rectangle and the caller's pointer becomes null; on false the
    // caller still owns it. Force lets in areas that are off the screen.
    if (!rect || !(force || rect->OnScreen()))
        return false;
    // Number of clears until the area is dropped. ClearDirtyRects lowers it from 2 to 1 and keeps
    // the area, then from 1 to 0 and drops it, so an area is reported in two successive rounds.
    rect->tag = 2;
    _dirtyRects.push_back(std::move(rect));
    return true;
}

void Cast::ClearDirtyRects(bool all)
{
    _keptRects.clear();
    for (auto& r : _dirtyRects) {
        // With all set the tag becomes 0 and the area goes at once, whatever was left of its life.
        // Otherwise the areas still alive are gathered in _keptRects and swapped back.
        r->tag = all ? 0 : static_cast<short>(r->tag - 1);
        if (r->tag > 0)
            _keptRects.push_back(std::move(r));
    }
    _dirtyRects.clear();
    if (!all)
        _dirtyRects.swap(_keptRects);
    _keptRects.clear();
}

int Cast::MarkMoreDirty(Rectangle* rect)
{
    if (!rect)
        return 0;
    int marked = 0;
    // Counts members that were clean until now, so a result of zero means the area touches no
    // further visible member that needs repainting.
    for (auto& m : _members) {
        if (m->IsVisible() && !m->IsDirty() && m->GetTotalScreenRect().Intersects(*rect)) {
            m->SetDirty(true);
            ++marked;
        }
    }
    return marked;
}

int Cast::MarkMoreDirty(const std::vector<Rectangle>& rects)
{
    // Each member's drawn area is worked out once for all the areas.
    int marked = 0;
    for (auto& m : _members) {
        if (!m->IsVisible() || m->IsDirty())
            continue;
        const Rectangle& drawn = m->GetTotalScreenRect();
        for (const Rectangle& r : rects) {
            if (drawn.Intersects(r)) {
                m->SetDirty(true);
                ++marked;
                // One touching area is enough. Stopping here keeps a member from being counted
                // again for the other areas.
                break;
            }
        }
    }
    return marked;
}

// ---------------------------------------------------------------- painting

void Cast::ImageFree::operator()(Image* image) const { delete image; }

void Cast::BlitFadeOver(Canvas* canvas, const std::vector<Rectangle>& rects)
{
    for (const Rectangle& r : rects) {
        // A running transition may draw the area itself; the fade canvas is used just for the
        // areas it declines.
        if (_host && _host->TransitionDrawRect(canvas, r))
            continue;
        Rectangle clip = canvas->GetClipRect();
        Rectangle area(r);
        // The clip confines the blit to the area and is put back afterwards. Source and target
        // have the same coordinates, so the fade canvas lies one to one over the screen. The
        // caller must have checked that _fadeCanvas is not null.
        canvas->SetClipRect(&area);
        Rectangle dst(r), src(r);
        canvas->Blit(dst, *_fadeCanvas, src);
        canvas->SetClipRect(&clip);
    }
}

void Cast::Paint(Canvas* canvas, bool force, int minPriority, int maxPriority)
{
    if (!canvas)
        return;
    std::vector<Rectangle> rects;
    for (auto& r : canvas->GetDirtyRects())
        rects.push_back(*r);
    // Has to run before the members are painted: it fills the canvas with blocks, and the members
    // in front of the fade are then drawn on top of them. The result is also kept for the cursor
    // methods, which skip their work during such a fade.
    const bool special = FadeSpecial(canvas);
    _specialFade = special;
    const bool fadeLayer = _fadeActive && _fadeCanvas;
    bool fadeBlitted = false;
    std::vector<CastMember*> list = Snapshot();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CastMember* m = *it;
        const int priority = m->GetPriority();
        if (special && priority >= _fadePriority)
            continue;
        // The fade goes between the members behind it and those in front. With a fade priority of
        // 50, members at 80 and 50 are painted first and get covered, then comes the fade, then a
        // member at 20 stays clear of it.
        if (!fadeBlitted && fadeLayer && priority < _fadePriority) {
            BlitFadeOver(canvas, rects);
            fadeBlitted = true;
        }
        const bool inRange = priority >= minPriority && priority <= maxPriority;
        if (inRange) {
            // A member that is not dirty is painted nowhere unless everything is (its test per
            // area would only find it clean again).
            for (Rectangle& r : rects) {
                if (!force && !m->_dirty)
                    break;
                // A true result ends the loop for this member, so the remaining areas are not
                // offered to it.
                if (m->UpdateIfNeeded(canvas, &r, force))
                    break;
            }
            // Done for members in the priority range even if no area was painted. Members outside
            // the range stay dirty for a later call with other limits.
            m->ResetDirty();
        }
    }
    // Reached when no member lies in front of the fade, which includes an empty cast, so the fade
    // is laid over everything at the end.
    if (!fadeBlitted && fadeLayer)
        BlitFadeOver(canvas, rects);
}

void Cast::AdjustAlpha(int alpha)
{
    _fadeAlpha = std::min(alpha, 255);
    if (!_fadeCanvas)
        return;
    // At 255 the screen is fully visible and needs no fade layer. One full repaint, done when the
    // fade was active, clears what the layer left on the screen.
    if (_fadeAlpha >= 255) {
        if (_fadeActive) {
            _fadeActive = false;
            RepaintAll();
        }
        return;
    }
    // The layer is the inverse of the screen's level: at a level of 55 the fade canvas gets alpha
    // 200. During a transition and without high detail its alpha stays untouched.
    if (!TransitionRunning() && HighDetail())
        _fadeCanvas->SetAlpha(std::min(255, 255 - _fadeAlpha));
    if (!_fadeActive) {
        _fadeActive = true;
        RepaintAll();
    }
}

int Cast::SpecialFadeBlockSize(int fadeAlpha)
{
    // Blocks grow as the screen fades, within 10 to 200 pixels. Level 250 gives 6, raised to 10;
    // level 156 gives 100; level 20 gives 236, cut to 200. The lower limit also keeps the loops in
    // FadeSpecial moving forward.
    return std::min(200, std::max(10, 256 - fadeAlpha));
}

bool Cast::FadeSpecial(Canvas* canvas)
{
    if (HighDetail() || !_fadeActive || !_fadeCanvas || TransitionRunning() || !ScreenFadeFullRange() || !canvas)
        return false;
    const int size = SpecialFadeBlockSize(_fadeAlpha);
    const int w = _fadeCanvas->GetW(), h = _fadeCanvas->GetH();
    const int lastX = std::max(0, canvas->GetW() - 1), lastY = std::max(0, canvas->GetH() - 1);
    for (int y = 0; y < h; y += size) {
        for (int x = 0; x < w; x += size) {
            // The corners on the far side belong to the neighbouring blocks, and at the right and
            // bottom edge they would fall off the canvas, so they are held at its last pixel.
            const int xs[2] = {std::min(x, lastX), std::min(x + size, lastX)};
            const int ys[2] = {std::min(y, lastY), std::min(y + size, lastY)};
            int r = 0, g = 0, b = 0, a = 0;
            // Averages the four corner pixels and not the whole block, which keeps the cost at
            // four reads however large the block is.
            for (int yi : ys) {
                for (int xi : xs) {
                    const Color c = canvas->GetPixel(xi, yi);
                    r += c.GetR(); g += c.GetG(); b += c.GetB(); a += c.GetA();
                }
            }
            // Larger blocks are darker: size 10 keeps 95 percent of the average, 100 keeps half,
            // and 200 gives black. With a corner sum of 400 and size 100 the channel becomes 400 /
            // 4 x 0.5 = 50.
            const double scale = (200.0 - size) / 200.0;
            const Color fill(static_cast<unsigned char>(r / 4 * scale), static_cast<unsigned char>(g / 4 * scale),
                             static_cast<unsigned char>(b / 4 * scale), static_cast<unsigned char>(a / 4 * scale));
            canvas->FillRect(Rectangle(static_cast<short>(x), static_cast<short>(y), static_cast<short>(size),
                                       static_cast<short>(size)),
                             fill);
        }
    }
    return true;
}

void Cast::PaintBackground(Canvas* canvas, Rectangle* clip)
{
    if (!canvas)
        return;
    // A copy, since the clip is changed next and has to be put back at the end whichever picture
    // is drawn.
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(clip);
    const Rectangle area = clip ? *clip
                                : Rectangle(0, 0, static_cast<short>(canvas->GetW()), static_cast<short>(canvas->GetH()));
    // The pictures exclude one another in this order: a playing movie's frame, then the zoomed
    // copy, then the plain background.
    Image* movieFrame = _flashPlaying ? GetFlashFrameImage() : nullptr;
    if (movieFrame) {
        // A positive offset pushes the picture down and bares a strip above it, which would keep
        // old pixels without this fill.
        if (_backgroundOffset > 0)
            canvas->FillRect(area, _fillColor);
        movieFrame->Blit(canvas, 0, _backgroundOffset);
    } else if (_zoomed) {
        Rectangle dst(0, 0, static_cast<short>(canvas->GetW()), static_cast<short>(canvas->GetH()));
        // Cuts a window the size of the canvas out of the zoomed copy, with _zoomX and _zoomY as
        // its top left corner.
        Rectangle src(static_cast<short>(_zoomX), static_cast<short>(_zoomY), dst.width, dst.height);
        canvas->Blit(dst, _zoomed.get(), src);
    } else if (_background) {
        const int s = ScrollBackground();
        Canvas* picture = _background->GetCanvas();
        if (s != 0 && picture) {
            // The picture slides down one pixel every s ms and wraps once per s x 600 ms.
            const unsigned long long period = static_cast<unsigned>(s) * 600ull;
            // With s = 20 the period is 12000 ms; 3000 ms into it d is 3000 x 600 / 12000 = 150.
            // Picture rows 0 to 449 are then drawn from screen row 150 on, and rows 450 to 599
            // fill the gap at the top. The 64-bit period keeps the product from overflowing before
            // the division.
            const int d = static_cast<int>(((Ticks::Now() % period) * kScrollH) / period);
            Rectangle dstLow(0, static_cast<short>(d), kScrollW, static_cast<short>(kScrollH - d));
            Rectangle srcLow(0, 0, kScrollW, static_cast<short>(kScrollH - d));
            canvas->Blit(dstLow, *picture, srcLow);
            if (d > 0) {
                Rectangle dstTop(0, 0, kScrollW, static_cast<short>(d));
                Rectangle srcTop(0, static_cast<short>(kScrollH - d), kScrollW, static_cast<short>(d));
                canvas->Blit(dstTop, *picture, srcTop);
            }
        } else if (s == 0) {
            if (_backgroundOffset > 0)
                canvas->FillRect(area, _fillColor);
            _background->Blit(canvas, 0, _backgroundOffset);
        }
    }
    Rectangle restore(saved);
    canvas->SetClipRect(&restore);
}

void Cast::AddCursorDirty()
{
    if (_specialFade || !_cursor || !_cursor->IsVisible())
        return;
    Rectangle& r = _cursor->GetScaledRect();
    if (r.width <= 0 || r.height <= 0 || !r.OnScreen())
        return;
    auto rect = std::make_unique<Rectangle>(r);
    AddDirtyRect(rect, false);
}

void Cast::PaintCursor(Canvas* canvas, bool doubleBuffered)
{
    (void)doubleBuffered;
    if (_specialFade || !_cursor || !_cursor->IsVisible() || !canvas)
        return;
    Rectangle saved = canvas->GetClipRect();
    // The cursor is drawn without a clip, since it may reach beyond the area that was set for the
    // members. The old clip is restored afterwards.
    canvas->SetClipRect(nullptr);
    _cursor->Paint(canvas, nullptr);
    // Its area is repainted when it moves or changes (AddCursorChangedDirty), not every frame.
    _cursorPainted = LookOfCursor();
    canvas->SetClipRect(&saved);
}

Cast::CursorLook Cast::LookOfCursor()
{
    CursorLook look;
    if (_specialFade || !_cursor || !_cursor->IsVisible())
        return look;
    look.shown = true;
    look.area = _cursor->GetScaledRect();
    const Rectangle& total = _cursor->GetTotalScreenRect();
    // The area joins the scaled rectangle with the total one, so whichever is larger on a side is
    // repainted as well. An empty rectangle is left out of the sum.
    if (!total.IsEmpty())
        look.area = look.area.IsEmpty() ? total : look.area + total;
    look.alpha = _cursor->GetAlpha();
    if (auto* image = dynamic_cast<CastMemberImage*>(_cursor)) {
        if (Image* picture = image->GetImage()) {
            look.picture = picture;
            look.source = picture->SrcRect();
            // Packs both alphas into one number so that a change in either shows up in the
            // comparison: member alpha 128 with picture alpha 255 gives 128 x 256 + 255 = 33023.
            look.alpha = look.alpha * 256 + picture->GetAlpha();
        }
    }
    return look;
}

bool Cast::AddCursorChangedDirty()
{
    // Compares the cursor as it is now with what PaintCursor last drew. A resting cursor therefore
    // costs no repaint.
    const CursorLook now = LookOfCursor();
    if (now == _cursorPainted)
        return false;
    // The old area is queued to wipe the cursor away and the new one to draw it. A cursor that has
    // just appeared or vanished has one of the two.
    if (_cursorPainted.shown && !_cursorPainted.area.IsEmpty() && _cursorPainted.area.OnScreen()) {
        auto rect = std::make_unique<Rectangle>(_cursorPainted.area);
        AddDirtyRect(rect, false);
    }
    if (now.shown && !now.area.IsEmpty() && now.area.OnScreen()) {
        auto rect = std::make_unique<Rectangle>(now.area);
        AddDirtyRect(rect, false);
    }
    _cursorPainted.shown = false; // painted again, or gone, in this frame
    return true;
}

bool Cast::CursorUnder(const std::vector<Rectangle>& rects, Rectangle* area)
{
    const CursorLook now = LookOfCursor();
    if (!now.shown || now.area.IsEmpty())
        return false;
    // The area is filled in for a visible cursor even when the answer turns out false. With a
    // hidden cursor or an empty area it is left as the caller had it.
    if (area)
        *area = now.area;
    for (const Rectangle& r : rects)
        if (r.Intersects(now.area))
            return true;
    return false;
}

void Cast::SetBackground(Image* image)
{
    // Setting the same image again must stop here, because resetting a unique_ptr to the pointer
    // it already holds deletes the object and keeps its address.
    if (image && image == _background.get())
        return;
    if (_background)
        RepaintAll();
    // The cast takes ownership of the image and deletes the previous one. Null just removes the
    // background.
    _background.reset(image);
    if (image)
        RepaintAll();
}

void Cast::SetBackground(const std::u16string& key)
{
    // The old key is unlocked before the new one is locked, so _backgroundKey stands for one lock
    // at a time. If the new key is unknown, the cast is left without a background.
    DeleteBackground();
    Image* image = LoadBackgroundImage(key);
    // The key is kept only while its grid is locked, so the release always matches a lock.
    if (image)
        _backgroundKey = key;
    SetBackground(image);
}

void Cast::SetBackground(const std::u16string& movie, int frame)
{
    if (!FlashKit::IsLoaded())
        return;
    // The movie frame is drawn into the background that is already there and does not replace it,
    // so without one the call changes no picture. The rendered frame is freed once it has been
    // copied.
    if (RenderFlashBackground(movie, frame) && _background)
        _background->BlitInto(GetFlashBackgroundImage(), 0, 0);
    FreeFlashBackground();
    RepaintAll();
}

void Cast::DeleteBackground()
{
    if (!_backgroundKey.empty())
        ReleaseBackgroundImage(_backgroundKey);
    _backgroundKey.clear();
    _background.reset();
    RepaintAll();
}

Image* Cast::ReleaseBackground()
{
    // The grid of a keyed background belongs to the image index, so that image is not handed out:
    // it is unlocked and deleted here and the caller gets null. An image set by pointer goes to
    // the caller, who then owns it.
    if (!_backgroundKey.empty()) {
        DeleteBackground();
        return nullptr;
    }
    if (!_background)
        return nullptr;
    RepaintAll();
    return _background.release();
}

void Cast::SetBackgroundOffset(int y, Color fill)
{
    // Takes effect when the background is next painted; no repaint is asked for here. The colour
    // is used just for offsets above zero.
    _backgroundOffset = y;
    _fillColor = fill;
}

void Cast::ZoomBackground(float factor, int x, int y)
{
    // A factor of exactly 1 drops the zoomed copy and brings the plain background back. Otherwise
    // the copy is made once here from the present background, so painting does not have to scale
    // in each frame.
    if (factor != 1.0f && _background && _background->GetCanvas()) {
        _zoomed.reset(_background->GetCanvas()->SuperZoomSurface(0.0f, factor, factor, true));
        _zoomX = x;
        _zoomY = y;
    } else {
        _zoomed.reset();
    }
    RepaintAll();
}

void Cast::SetFadeColor(Color color)
{
    if (_fadeCanvas)
        _fadeCanvas->Clear(color);
    // The colour shows on the screen just while a fade is active, so otherwise no repaint is
    // needed.
    if (_fadeActive)
        RepaintAll();
}

void Cast::SetFadePriority(int priority)
{
    // Members with a lower number stay in front of the fade; those with this number or a higher
    // one are covered by it.
    _fadePriority = priority;
    if (_fadeActive)
        RepaintAll();
}

// ---------------------------------------------------------------- dialogs

bool Cast::IsModalDialogUp() const
{
    CastMember* d = GetDialog();
    return d && !d->IsModeless();
}

bool Cast::ModalDialogUp() const
{
    // A child dialog counts as modal without being asked whether it is modeless, unlike in
    // IsModalDialogUp. The main dialog is asked.
    return _childDialog || (_mainDialog && !_mainDialog->IsModeless());
}

bool Cast::AttachDialog(CastMember* dialog, bool keepInput, bool child)
{
    // Zero switches the press guard off, so a refused call and the detaching of the main dialog
    // leave presses unblocked.
    _attachTime = 0;
    // Null means detach. An attach is refused while a child is up, when a child has no main dialog
    // to belong to, and when a second main dialog would cover a modal one.
    if (!dialog) {
        if (!_mainDialog && !_childDialog)
            return false;
    } else {
        if (_childDialog)
            return false;
        if (child && !_mainDialog)
            return false;
        if (!child && _mainDialog && !_mainDialog->IsModeless())
            return false;
    }
    // A child takes the input over, so a press still held below it is ended even if the caller
    // wanted to keep it.
    if (child)
        keepInput = false;

    CastMember* announce = dialog;
    bool announceChild = child && dialog;
    if (!dialog) {
        CastMember* detached;
        bool wasChild;
        // The child goes first, and the main dialog is then announced again as the one in front.
        // Detaching the main dialog leaves nothing to announce, so that call returns false further
        // down although the detach was done.
        if (_childDialog) {
            detached = _childDialog;
            wasChild = true;
            _childDialog = nullptr;
            announce = _mainDialog;
        } else {
            detached = _mainDialog;
            wasChild = false;
            _mainDialog = nullptr;
            announce = nullptr;
        }
        // The roles are cleared before Detach and the listener run, so a release or a query from
        // inside them no longer finds the detached dialog.
        if (_pressDialog == detached)
            _pressDialog = nullptr;
        detached->Detach();
        if (_attachListener)
            _attachListener->DialogDetached(detached, detached->GetDialogID(), wasChild);
        announceChild = false;
    }
    if (announceChild) {
        _childDialog = dialog;
        if (_attachListener)
            _attachListener->DialogAttached(dialog, dialog->GetDialogID(), true);
        if (_mainDialog)
            _mainDialog->SetMembersDirty();
    } else {
        if (!announce)
            return false;
        _mainDialog = announce;
        if (_attachListener)
            _attachListener->DialogAttached(announce, announce->GetDialogID(), false);
    }
    // A member holding the pointer would otherwise miss its release, since the dialog takes the
    // input from now on. The dragged member has precedence over the tracked one, as in MouseUp.
    if (!keepInput) {
        if (_dragged)
            _dragged->MouseUp(kSyntheticRelease, kSyntheticRelease, 1);
        else if (_tracked)
            _tracked->MouseUp(kSyntheticRelease, kSyntheticRelease, 1);
        if (_mouseOver && Contains(_mouseOver))
            _mouseOver->MouseMove(kSyntheticRelease, kSyntheticRelease, false);
        _mouseOver = nullptr;
    }
    // Starts the guard of 350 ms in MouseDown, so the second press of a double click that opened
    // the dialog does not land on it.
    _attachTime = Ticks::Now();
    return true;
}

bool Cast::ForceDialogsDispose(bool notify)
{
    bool found = false;
    for (CastMember* m : Snapshot()) {
        if (!m->IsADialog())
            continue;
        // Counts dialogs in the list whether or not they are attached, so the result can be true
        // even when no dialog was up.
        found = true;
        if (notify)
            m->DetachDialog();
        m->Detach();
    }
    _mainDialog = nullptr;
    _childDialog = nullptr;
    _pressDialog = nullptr;
    return found;
}

// ---------------------------------------------------------------- receivers

void Cast::AddReceiver(Receiver* receiver)
{
    // Receivers are not owned, so one must be taken out before it is destroyed. The order of
    // adding decides which one is asked first.
    if (receiver && !ReceiversContains(receiver))
        _receivers.push_back(receiver);
}

void Cast::RemoveReceiver(Receiver* receiver)
{
    _receivers.erase(std::remove(_receivers.begin(), _receivers.end(), receiver), _receivers.end());
}

void Cast::SetRestrictionOn(Receiver* receiver)
{
    // A restricted receiver stays registered and is just passed over when a target is sought, so
    // it keeps its place in the order. RemoveReceiver does not lift a restriction.
    if (receiver && !RestrictedContains(receiver))
        _restricted.push_back(receiver);
}

void Cast::LiftRestrictionOn(Receiver* receiver)
{
    _restricted.erase(std::remove(_restricted.begin(), _restricted.end(), receiver), _restricted.end());
}

bool Cast::ReceiversContains(Receiver* receiver) const
{
    return std::find(_receivers.begin(), _receivers.end(), receiver) != _receivers.end();
}

bool Cast::RestrictedContains(Receiver* receiver) const
{
    return std::find(_restricted.begin(), _restricted.end(), receiver) != _restricted.end();
}

Receiver* Cast::DetermineReceiverOnDrag(CastMember* member)
{
    bool overRefusing = false;
    if (_dragged && member) {
        const int x = member->GetX(), y = member->GetY(), w = member->GetW(), h = member->GetH();
        // Works on a copy because a receiver may add or remove receivers while it decides.
        const std::vector<Receiver*> receivers = _receivers;
        for (Receiver* r : receivers) {
            // The first pass tests the centre of the member, so a receiver under its middle wins
            // over one it merely overlaps. For a 100 x 80 member at 200, 100 that point is 250,
            // 140.
            if (RestrictedContains(r) || !r->ReceiverContains(x + w / 2, y + h / 2))
                continue;
            if (r->ReceiverAccepts(member, true))
                return r;
            overRefusing = true;
        }
        const int qx = w / 4, qy = h / 4;
        // The second pass tries four points a quarter in from the edges; for the same member 225,
        // 120 and 225, 160, then 275, 120 and 275, 160. It finds receivers the member covers
        // partly, and may ask one again that refused in the first pass.
        const int px[4] = {x + qx, x + qx, x + 3 * qx, x + 3 * qx};
        const int py[4] = {y + qy, y + 3 * qy, y + qy, y + 3 * qy};
        for (Receiver* r : receivers) {
            if (RestrictedContains(r))
                continue;
            bool over = false;
            for (int i = 0; i < 4 && !over; ++i)
                over = r->ReceiverContains(px[i], py[i]);
            if (!over)
                continue;
            if (r->ReceiverAccepts(member, true))
                return r;
            overRefusing = true;
        }
    }
    // The last argument tells a drop on a receiver that refused from a drop over none. The catcher
    // is also told when nothing is being dragged.
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, true, overRefusing);
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnClick(CastMember* member)
{
    // A click has no drop position, so the first unrestricted receiver that accepts gets the
    // member, wherever it lies.
    const std::vector<Receiver*> receivers = _receivers;
    for (Receiver* r : receivers) {
        if (!RestrictedContains(r) && r->ReceiverAccepts(member, false))
            return r;
    }
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, false, true);
    return nullptr;
}

// ---------------------------------------------------------------- input

CastMember* Cast::FirstContaining(int x, int y, bool needInput) const
{
    // The list starts with the topmost member, so the first hit is the one in front. The test uses
    // Contains alone and does not look at single pixels.
    for (const auto& m : _members) {
        if (m->IsVisible() && (!needInput || m->AllowInput()) && m->Contains(x, y))
            return m.get();
    }
    return nullptr;
}

CastMember* Cast::MemberUnderPointer(int x, int y) const
{
    for (const auto& m : _members) {
        // Also asks for the pixel, so the pointer reaches a member behind through the parts where
        // OnPixel answers false.
        if (m.get() != _cursor && m->IsVisible() && m->Contains(x, y) && m->OnPixel(x, y))
            return m.get();
    }
    return nullptr;
}

void Cast::MouseDown(int x, int y, int button)
{
    // Set before the early returns, so a press ignored during a drag or by the guard counts as
    // taken. It is cleared at the end if no member wanted the press.
    _taken[IN_MOUSE_DOWN] = true;
    if (_dragged || _tracked)
        return;
    if (_attachTime != 0 && Ticks::Now() - _attachTime < kAttachGuardMs)
        return;
    _pressDialog = nullptr;
    CastMember* dialog = _childDialog ? _childDialog : (_mainDialog && !_mainDialog->IsModeless() ? _mainDialog : nullptr);
    if (dialog) {
        // A modal dialog takes the press wherever it falls, so nothing behind it reacts. A press
        // beside it goes to a separate handler and leaves _pressDialog empty, which means no
        // release follows.
        if (dialog->Contains(x, y) && dialog->OnPixel(x, y)) {
            _pressDialog = dialog;
            dialog->MouseDown(x, y, button);
        } else {
            dialog->MouseDownOutsideOfDialog(x, y, button);
        }
        if (_inputCatcher)
            _inputCatcher->MouseDown(x, y, button, true);
        return;
    }
    for (CastMember* m : Snapshot()) {
        // A handler earlier in the loop may have removed or deleted this member, so the list is
        // asked before the pointer is used.
        if (!Contains(m))
            continue;
        if (m->IsVisible() && m->AllowInput() && m->Contains(x, y) && m->MouseDown(x, y, button)) {
            // A modeless main dialog that takes the press gets its release, as a modal one does.
            if (m == _mainDialog)
                _pressDialog = m;
            if (_inputCatcher)
                _inputCatcher->MouseDown(x, y, button, true);
            return;
        }
    }
    _taken[IN_MOUSE_DOWN] = false;
    if (_inputCatcher)
        _inputCatcher->MouseDown(x, y, button, false);
}

void Cast::MouseUp(int x, int y, int button)
{
    _taken[IN_MOUSE_UP] = true;
    bool taken = false;
    bool offered = true;
    // The release goes to whoever holds the pointer: the dragged member, then the tracked one,
    // then the dialog that took the press if it is still attached. Other members get no release
    // from here.
    if (_dragged)
        taken = _dragged->MouseUp(x, y, button);
    else if (_tracked)
        taken = _tracked->MouseUp(x, y, button);
    else if (_pressDialog && _pressDialog == _childDialog)
        taken = _childDialog->MouseUp(x, y, button);
    else if (_pressDialog && _pressDialog == _mainDialog)
        taken = _mainDialog->MouseUp(x, y, button);
    else
        offered = false;
    // The roles are cleared after the call, so the member can still see itself as dragged or
    // tracked while it handles the release.
    _dragged = nullptr;
    _tracked = nullptr;
    _pressDialog = nullptr;
    if (!offered || !taken)
        _taken[IN_MOUSE_UP] = false;
    if (_inputCatcher)
        _inputCatcher->MouseUp(x, y, button, _taken[IN_MOUSE_UP]);
}

void Cast::MouseDrag(int x, int y)
{
    _taken[IN_MOUSE_DRAG] = true;
    // Without a holder the drag goes to a dialog, and here even a modeless main dialog counts.
    CastMember* target = _dragged ? _dragged : _tracked ? _tracked : _childDialog ? _childDialog : _mainDialog;
    if (!target || !target->MouseDrag(x, y))
        _taken[IN_MOUSE_DRAG] = false;
    if (_inputCatcher)
        _inputCatcher->MouseDrag(x, y, _taken[IN_MOUSE_DRAG]);
}

void Cast::MouseMove(int x, int y)
{
    if (!HasInputFocus())
        return;
    _taken[IN_MOUSE_MOVE] = true;
    CastMember* dialog = _childDialog ? _childDialog : (_mainDialog && !_mainDialog->IsModeless() ? _mainDialog : nullptr);
    if (dialog) {
        // A modal dialog hears of moves outside its area too, with the flag telling it whether the
        // pointer is inside.
        dialog->MouseMove(x, y, dialog->Contains(x, y));
        _mouseOver = nullptr;
        if (_inputCatcher)
            _inputCatcher->MouseMove(x, y, true);
        return;
    }
    CastMember* under = MemberUnderPointer(x, y);
    if (under) {
        // A member is told once on entry and not again while the pointer stays on it. The old
        // member is told it was left just when the new one accepts, so one that refuses does not
        // end the earlier state.
        if (under != _mouseOver && under->MouseMove(x, y, true)) {
            if (_mouseOver && Contains(_mouseOver))
                _mouseOver->MouseMove(x, y, false);
            _mouseOver = under;
        }
    } else {
        if (_mouseOver && Contains(_mouseOver))
            _mouseOver->MouseMove(x, y, false);
        _mouseOver = nullptr;
        _taken[IN_MOUSE_MOVE] = false;
    }
    if (_inputCatcher)
        _inputCatcher->MouseMove(x, y, _taken[IN_MOUSE_MOVE]);
}

void Cast::MouseHover(int x, int y)
{
    if (!HasInputFocus())
        return;
    if (_hover) {
        // The role is cleared before the call, so the member can be deleted or a new hover can
        // start from inside it.
        CastMember* old = _hover;
        _hover = nullptr;
        old->OnMouseHoverEnded();
    }
    _hover = FirstContaining(x, y, false);
    if (_hover)
        _hover->OnMouseHover(x, y);
    if (_inputCatcher)
        _inputCatcher->MouseHover(x, y, _hover != nullptr);
}

bool Cast::MouseHoverEnded(int x, int y, bool checkOver)
{
    bool still = false;
    // With checkOver set, the hover goes on if the pointer is still on the same member, and the
    // method returns true. Otherwise the hover is ended and reported to that member.
    if (_hover && checkOver && FirstContaining(x, y, false) == _hover) {
        still = true;
    } else if (_hover) {
        CastMember* old = _hover;
        _hover = nullptr;
        old->OnMouseHoverEnded();
    }
    if (_inputCatcher)
        _inputCatcher->MouseHoverEnded(x, y, still);
    return still;
}

bool Cast::OfferJoystickButton(int x, int y, int button, bool (CastMember::*offer)(int, int, int))
{
    // Button presses and releases share this walk through the member pointer. Dialogs have no
    // precedence here, so a member in front of one is asked first.
    for (CastMember* m : Snapshot()) {
        if (Contains(m) && m->IsVisible() && m->AllowInput() && m->Contains(x, y) && (m->*offer)(x, y, button))
            return true;
    }
    return false;
}

void Cast::JoystickButtonDown(int x, int y, int button)
{
    _taken[IN_JOY_DOWN] = true;
    const bool taken = OfferJoystickButton(x, y, button, &CastMember::JoystickButtonDown);
    if (!taken)
        _taken[IN_JOY_DOWN] = false;
    if (_inputCatcher)
        _inputCatcher->JoystickButtonDown(x, y, button, taken);
}

void Cast::JoystickButtonUp(int x, int y, int button)
{
    _taken[IN_JOY_UP] = true;
    const bool taken = OfferJoystickButton(x, y, button, &CastMember::JoystickButtonUp);
    if (!taken)
        _taken[IN_JOY_UP] = false;
    if (_inputCatcher)
        _inputCatcher->JoystickButtonUp(x, y, button, taken);
}

void Cast::JoystickTriggerMove(int x, int y, int a, int b)
{
    (void)a;
    (void)b;
    _taken[IN_JOY_TRIGGER] = true;
    // Unlike the buttons, no position is tested: visible members that allow input are asked from
    // the front until one takes the move.
    for (CastMember* m : Snapshot()) {
        if (Contains(m) && m->IsVisible() && m->AllowInput() && m->JoystickTriggerMove(x, y)) {
            if (_inputCatcher)
                _inputCatcher->JoystickTriggerMove(x, y, true);
            return;
        }
    }
    _taken[IN_JOY_TRIGGER] = false;
    if (_inputCatcher)
        _inputCatcher->JoystickTriggerMove(x, y, false);
}

void Cast::JoystickMove(int x, int y, int a, int b, int c, int d)
{
    if (!HasInputFocus())
        return;
    _taken[IN_JOY_MOVE] = true;
    CastMember* under = MemberUnderPointer(x, y);
    if (under) {
        // Enter and leave follow the pattern of MouseMove. The position just finds the member, and
        // the other four values are passed on to it.
        if (under != _joystickOver && under->JoystickMove(a, b, c, d, true)) {
            if (_joystickOver && Contains(_joystickOver))
                _joystickOver->JoystickMove(a, b, c, d, false);
            _joystickOver = under;
        }
    } else {
        if (_joystickOver && Contains(_joystickOver))
            _joystickOver->JoystickMove(a, b, c, d, false);
        _joystickOver = nullptr;
        _taken[IN_JOY_MOVE] = false;
    }
    if (_inputCatcher)
        _inputCatcher->JoystickMove(a, b, c, d, _taken[IN_JOY_MOVE]);
}

bool Cast::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    for (CastMember* m : Snapshot()) {
        if (Contains(m) && m->IsVisible() && m->AllowInput() && m->AllowKeystrokes() &&
            m->KeyDown(key, mod, unicode, alphanumeric))
            return true;
    }
    // The catcher is a fallback for keys: it is asked when no member took the key, and its answer
    // is returned. With the mouse it is told in both cases.
    return _inputCatcher ? _inputCatcher->KeyDown(key, mod, unicode, alphanumeric) : false;
}

bool Cast::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    // The walk does not remember who took the press, so a release can reach a different member if
    // the list or its state changed in between.
    for (CastMember* m : Snapshot()) {
        if (Contains(m) && m->IsVisible() && m->AllowInput() && m->AllowKeystrokes() &&
            m->KeyUp(key, mod, unicode, alphanumeric))
            return true;
    }
    return _inputCatcher ? _inputCatcher->KeyUp(key, mod, unicode, alphanumeric) : false;
}

void Cast::CancelDragging()
{
    if (_dragged)
        _dragged->CancelDragging();
}

void Cast::CancelTracking()
{
    if (_tracked)
        _tracked->CancelTracking();
}

// ---------------------------------------------------------------- full-screen movie

bool Cast::StartFullScreenFlashMovie(const std::u16string& movie, int level, bool keep, int startFrame, int stopFrame)
{
    // A running movie is stopped before anything can fail, so even a refused start ends it.
    if (_flashPlaying)
        StopFullScreenFlashMovie();
    if (!FlashKit::IsLoaded())
        return false;
    // A level other than zero makes Animate keep the last frame as the background once the movie
    // has ended.
    _flashLevel = level;
    _flashPlaying = StartFullScreenFlashPlayer(movie, keep, startFrame, stopFrame);
    return _flashPlaying;
}

void Cast::StopFullScreenFlashMovie()
{
    if (!_flashPlaying)
        return;
    // Stopping early copies no frame into the background, unlike a movie that runs to its end in
    // Animate.
    StopFullScreenFlashPlayer();
    _flashPlaying = false;
    RepaintAll();
}

// The flag stays set after the player has finished until the next Animate notices, so the player
// is asked as well.
bool Cast::IsFullScreenFlashMoviePlaying() { return _flashPlaying && FullScreenFlashPlaying(); }

Image* Cast::GetFlashFrameImage() { return _flashPlaying ? GetFullScreenFlashFrameImage() : nullptr; }
