/*
 * Carries an item from click to removal. Clicked checks that a hit counts and broadcasts event
 * texts; a plain item then goes straight to the collect state, while an animated one gets there
 * when it broadcasts its own ready text. DoState hands that state to Collect, which starts the
 * shared take-away animation and puts the screen into its pause. From then on _collecting shuts
 * out broadcasts.
 */
#include "game/search/CSearchScreenItem.h"

#include <memory>

#include "core/ConfigFile.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "game/flow/GameSounds.h"
#include "game/search/CPenalizer.h"
#include "game/search/CSearchScreen.h"
#include "game/search/CStoopidParticle.h"
#include "shell/Framework.h"
#include "sprites/Cast.h"

namespace {
// A static inside a function is built on first call, so no start-up order between source files
// matters.
std::unique_ptr<ConfigFile>& TakeAway()
{
    static std::unique_ptr<ConfigFile> file;
    return file;
}
} // namespace

ConfigFile* CSearchScreenItem::GetTakeAwayAnimation()
{
    // The file is opened again if a release came before. Callers get a plain pointer that ends
    // with ReleaseTakeAwayAnimation and must not delete it.
    if (!TakeAway()) {
        TakeAway() = std::make_unique<ConfigFile>(kTakeAwayFile);
        TakeAway()->AllowFlushes(false);
    }
    return TakeAway().get();
}

void CSearchScreenItem::ReleaseTakeAwayAnimation() { TakeAway().reset(); }

CSearchScreenItem::CSearchScreenItem(CSearchScreen* screen, Image* image, int x, int y, int priority,
                                     const std::u16string& section, ConfigFile* itemsFile)
    : CSearchCastMemberBase(screen, image, x, y, priority, section, itemsFile)
{
    ReadItemConfig(section, itemsFile);
}

CSearchScreenItem::CSearchScreenItem(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                                     const std::u16string& section, ConfigFile* itemsFile)
    : CSearchCastMemberBase(screen, imageName, x, y, priority, section, itemsFile)
{
    ReadItemConfig(section, itemsFile);
}

CSearchScreenItem::~CSearchScreenItem() = default;

void CSearchScreenItem::ReadItemConfig(const std::u16string& section, ConfigFile* itemsFile)
{
    SetName(Fmt::Format(u"Search.Item:{id:%s}", section));
    // Without a file the defaults stay: no pet, and a clue.
    if (itemsFile) {
        _petId = itemsFile->Value(section, u"pet_id", std::u16string()).Text();
        // A missing key reads as 1.0, so an item is a clue unless told otherwise. The fraction is
        // cut off: 0.5 becomes 0, which is no clue.
        _clue = NumberConvert::TruncateToInt(itemsFile->Value(section, u"clue", 1.0));
    }
    EnableInput(true);
    // The item's own animation reports to nobody: only the take-away animation's end takes an
    // item out of the scene.
    StartOwnAnimation(nullptr);
}

// A moving item can still be clicked.
bool CSearchScreenItem::PreventInput() { return !IsVisible() || !AllowInput() || CheckInputOverride(); }

// An item that can't be collected reports no hit, even over its visible pixels.
bool CSearchScreenItem::OnPixel(int x, int y) { return _collectable && CastMemberImage::OnPixel(x, y); }

bool CSearchScreenItem::Clicked(Receiver* receiver, int button)
{
    CastMemberImage::Clicked(receiver, button);
    if (!_collectable || !_screen || _screen->GetState() != CSearchScreen::kStatePlay)
        return false;
    // A hit is no wrong click.
    if (CPenalizer* penalizer = _screen->GetPenalizer())
        penalizer->Reset();
    // This comes after the penalizer reset, so a clue the screen refuses still clears the
    // wrong-click count, but is not counted as a click and broadcasts nothing.
    if (IsClue() && !_screen->ConfirmClueClick(this))
        return false;
    ++_clickCount;
    // The number is one above the items collected so far: with two collected, the text is
    // "event:clue_3_clicked".
    Broadcast(Fmt::Format(u"event:clue_%d_clicked", _screen->GetItemsCollected() + 1));
    Broadcast(Fmt::Format(u"event:%s_click_%d", _elementId, _clickCount));
    Broadcast(Fmt::Format(u"event:%s_clicked", _elementId));
    // An animated item stays in its state here; its own "event:ready_for_collection" is what sends
    // it on.
    if (!HasAnimation())
        ChangeState(kCollectState);
    return false;
}

void CSearchScreenItem::DoState(int state)
{
    CSearchCastMemberBase::DoState(state);
    if (state == kCollectState)
        Collect();
}

void CSearchScreenItem::Collect()
{
    // Set before anything else, so that texts broadcast during the steps below can't change the
    // item's state.
    _collecting = true;
    GameSounds::Play(u"AU_ITEM_FOUND");
    SetName(u"Search.Item:" + _elementId);
    UseSmoothing(true);
    SetScaleOriginCentered(true);
    EnableInput(false);
    // Stops any move where the item stands.
    _moving = false;
    ResetVelocity();
    SetPriority(50);
    ContinueAnimation(GetTakeAwayAnimation(), _screen, kTakeAwayState, 1);
    // The sparkle below is made in whatever cast GetCast returns, so the item has to move to the
    // screen's cast first for both to end up there.
    if (_screen && _screen->GetScreenCast() && GetCast() != _screen->GetScreenCast())
        SetCast(_screen->GetScreenCast());
    SetPriority(500);
    if (Cast* cast = GetCast()) {
        const int life = Framework::RandInt(1000, 1500);
        const int direction = Framework::RandInt(0, 360);
        // Starts at the middle of the item: at x 100 with width 40, the sparkle's x is 120.
        new CStoopidParticle(cast, u"found_sparkle", GetX() + GetW() / 2, GetY() + GetH() / 2, life, direction,
                             kSparkleDistance);
    }
    if (_screen)
        _screen->EnterCollectionPause();
    EnableInput(false);
}

void CSearchScreenItem::OnBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    if (!_collecting)
        OnItemBroadcast(sender, text, args);
}

void CSearchScreenItem::OnItemBroadcast(CastMember* sender, const std::u16string& text, const BroadcastArgs& args)
{
    // These three texts count only when the item sent them itself. The same text from another
    // member goes to the base class, so one item's script can't collect or disable another.
    if (sender == this) {
        if (text == u"event:ready_for_collection") {
            ChangeState(kCollectState);
            return;
        }
        if (text == u"event:not_enable") {
            SetCollectable(false);
            return;
        }
        if (text == u"event:enable") {
            SetCollectable(true);
            return;
        }
    }
    CSearchCastMemberBase::OnBroadcast(sender, text, args);
}
