/*
 * Runs one round of putting a cut-up flyer back in order. CreateScreenObjects makes the fixed
 * pieces, the enter state deals the shuffled strips one to a group, and StripClicked swaps two
 * groups, after which CheckAfterSwap joins neighbours and tests for the win. The order of _groups
 * is the order on screen; ArrangeGroups turns it into positions, so a change to the list has to be
 * followed by that call. A win, the clock running out and the dialog buttons lead to the later
 * states, where DoState settles donations and storyline.
 */
#include "game/minigames/CUnshredFlyerScreen.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "core/NumberConvert.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CFlyerStripsGroup.h"
#include "game/minigames/CUtfConfigFile.h"
#include "game/pets/CPetsInfo.h"
#include "game/state/CZVGameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberTextImage.h"
#include "sprites/CueNumbers.h"

namespace {
constexpr int kLiftedBy = 30;
constexpr int kLossPenalty = 50;
// The assembled flyer is stacked from three parts at the same x: header image at y 9, strips at
// 79, footer image at 486.
constexpr int kWonFlyerY = 79;
constexpr int kWonHeaderY = 9;
constexpr int kWonFooterY = 486;
} // namespace

CUnshredFlyerScreen::CUnshredFlyerScreen(GameScriptLink* script) : CMiniGameScreen(script, u"UnshredFlyerScreen")
{
    // Both descriptions are made once here and are not reset by DeleteScreenObjects, so they
    // outlast every Restart.
    _wonDescription = std::make_unique<ConfigFile>(u"cfg/dmini1comp.cfg");
    _lostDescription = std::make_unique<ConfigFile>(u"cfg/dmini1fail.cfg");
}

// In a destructor the call binds to this class's own version, and it runs while the members still
// exist.
CUnshredFlyerScreen::~CUnshredFlyerScreen() { DeleteScreenObjects(); }

void CUnshredFlyerScreen::CreateScreenObjects()
{
    // The members are held by raw pointers, so building twice would overwrite them and lose track
    // of the first set.
    if (_created)
        return;
    // Has to come before the members below: the caption borrows its font from it, and header and
    // footer take their x from it.
    _config = std::make_unique<CUtfConfigFile>();
    // Read as the game reads it; no result picture is shown.
    _resultAnim = std::make_unique<ConfigFile>(u"cfg/animations/UnshredFlyer/unshreding_result.cfg");
    Cast* cast = GetScreenCast();
    _caption = new CastMemberTextImage(cast, u"", _config->GetCaptionFont(), Color(255, 0, 0, 255), 160, 580, 10, 0, 0);
    _background = new CastMemberImage(cast, u"unshredflyer_bg", 0, 0, 100000, false);
    CreateClockAndBox();
    const int x = _config->GetWholeFlyerPos().x;
    // Header and footer wait hidden at y -70 and 600; the won branch of ArrangeGroups shows them
    // and slides them in to 9 and 486.
    _found = new CastMemberImage(cast, u"flyer_image_found", x, -70, 5, false);
    _found->Hide();
    _footer = new CastMemberImage(cast, u"flyer_image_footer", x, 600, 5, false);
    _footer->Hide();
    _won = false;
    _mergePending = false;
    _dealt = false;
    _created = true;
}

// Clearing _created lets CreateScreenObjects build again. _failures is left alone on purpose of
// the loss rule: it has to survive a new round for a second loss to be counted.
void CUnshredFlyerScreen::DeleteScreenObjects()
{
    DeleteClockAndBox();
    ClearBoard();
    Release(_caption);
    Release(_background);
    Release(_found);
    Release(_footer);
    _config.reset();
    _resultAnim.reset();
    _won = false;
    _mergePending = false;
    _dealt = false;
    _created = false;
}

void CUnshredFlyerScreen::Restart()
{
    _petId.clear();
    // The pending amount is reset first because DeleteScreenObjects lets the box go. The strips
    // are not dealt here: creation leaves _dealt false, and the next kStateEnter deals.
    if (_box)
        _box->ResetPending();
    DeleteScreenObjects();
    CreateScreenObjects();
}

int CUnshredFlyerScreen::GetStripWidth() const
{
    // Whole pixels only: a width of 400 with 7 strips gives 57, and the remaining pixel is
    // dropped.
    return _config ? _config->GetFlyerWidth() / std::max(1, _stripCount) : 0;
}

void CUnshredFlyerScreen::ClearBoard()
{
    // Each group clears its strips before the list drops it. MergeGroups leaves this call out for
    // a group it has appended, since those strips stay in play.
    for (auto& group : _groups)
        group->ClearStrips();
    _groups.clear();
}

// Found pets take precedence over the catalogue. Counts are tested first because RandomIndex needs
// at least 1; the result is empty when neither source yields a pet.
std::u16string CUnshredFlyerScreen::ChoosePet()
{
    CZVGameStateData* state = GetGameState();
    if (state && state->GetFoundPetCount() > 0)
        return state->GetFoundPet(RandomIndex(state->GetFoundPetCount()));
    CPetsInfo* pets = GetPets();
    if (!pets || pets->GetCount() == 0)
        return std::u16string();
    std::u16string choice;
    // All four draws are made even after a hit, and a later hit replaces an earlier one: story, A,
    // story, B gives B.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const CPetInfoRecord* record = pets->GetPetRecord(RandomIndex(pets->GetCount()));
        if (record && !record->StoryPet)
            choice = record->id;
    }
    // None of the draws was a pet of the catalogue's own: the first one that is not a story pet.
    for (int i = 0; choice.empty() && i < pets->GetCount(); ++i) {
        const CPetInfoRecord* record = pets->GetPetRecord(i);
        if (record && !record->StoryPet)
            choice = record->id;
    }
    return choice;
}

void CUnshredFlyerScreen::Deal()
{
    ClearBoard();
    _petId = ChoosePet();
    CPetsInfo* pets = GetPets();
    const std::u16string image = pets ? pets->GetPetFullImageById(_petId) : std::u16string();
    // Made ahead of the loop because its frame count tells how many strips there are; the loop
    // then uses it as the first strip dealt.
    auto* whole = new CFlyerStrip(this, image);
    // A picture that is missing still gives one strip: the widths divide by the count. Each
    // strip is a sprite of its own, so the image index's frame count is a list's count.
    _stripCount = std::max(1, FileLimits::Count(whole->GetNumFrames(), image, u"strips"));
    std::vector<int> numbers;
    for (int k = 0; k < _stripCount; ++k)
        numbers.push_back(k);
    CFlyerStrip* strip = whole;
    while (!numbers.empty()) {
        // Drawing without putting back gives each number once: from 0 1 2 3, index 2 deals strip 2
        // and leaves 0 1 3, where index 2 then deals strip 3.
        const int i = RandomIndex(static_cast<int>(numbers.size()));
        if (!strip)
            strip = new CFlyerStrip(this, image);
        strip->SetStrip(numbers[static_cast<size_t>(i)]);
        numbers.erase(numbers.begin() + i);
        AddToGroup(strip);
        auto group = std::make_unique<CFlyerStripsGroup>(this);
        group->Add(strip);
        _groups.push_back(std::move(group));
        strip = nullptr;
    }
    ArrangeGroups(true);
    _dealt = true;
}

// Uses the pet already chosen, so _petId has to be set beforehand. The numbers should be 0 to
// count - 1, each once, because StripClicked ignores numbers from _stripCount up: {0,1},{2} makes
// the count 3.
void CUnshredFlyerScreen::SetLayoutForTest(const std::vector<std::vector<int>>& layout)
{
    ClearBoard();
    CPetsInfo* pets = GetPets();
    const std::u16string image = pets ? pets->GetPetFullImageById(_petId) : std::u16string();
    int count = 0;
    for (const auto& numbers : layout) {
        auto group = std::make_unique<CFlyerStripsGroup>(this);
        for (int k : numbers) {
            auto* strip = new CFlyerStrip(this, image);
            strip->SetStrip(k);
            AddToGroup(strip);
            group->Add(strip);
            ++count;
        }
        _groups.push_back(std::move(group));
    }
    _stripCount = std::max(1, count);
    ArrangeGroups(true);
    // Keeps a later kStateEnter from dealing over this layout.
    _dealt = true;
}

std::vector<std::vector<int>> CUnshredFlyerScreen::GetLayout() const
{
    std::vector<std::vector<int>> layout;
    for (const auto& group : _groups) {
        std::vector<int> numbers;
        for (CFlyerStrip* strip : group->GetStrips())
            numbers.push_back(strip->GetStrip());
        layout.push_back(numbers);
    }
    return layout;
}

// Outside the won state, instant places the groups at once instead of letting them glide; the won
// branch ignores it.
void CUnshredFlyerScreen::ArrangeGroups(bool instant)
{
    if (!_config)
        return;
    const int width = GetStripWidth();
    const int moveTime = _config->GetMoveTime();
    if (GetState() == kStateWon) {
        // The assembled flyer: each group where its first strip belongs, so that a win with two
        // groups left shows every strip in its place.
        const int x = _config->GetWholeFlyerPos().x;
        // Counts strips, not groups: with x 100, width 50 and groups of 3 and 2 strips, the groups
        // go to 100 and 250.
        int before = 0;
        for (auto& group : _groups) {
            group->MoveTo(x + before * width, kWonFlyerY, moveTime);
            before += group->Size();
        }
        // Raised to 1 before the cast, since a negative time would turn into a huge unsigned one.
        const unsigned ms = static_cast<unsigned>(std::max(moveTime, 1));
        if (_found) {
            _found->Show();
            _found->MoveTo(x, kWonHeaderY, ms);
        }
        if (_footer) {
            _footer->Show();
            _footer->MoveTo(x, kWonFooterY, ms);
        }
        return;
    }
    const FrPoint pos = _config->GetPos();
    int before = 0;
    for (size_t i = 0; i < _groups.size(); ++i) {
        CFlyerStripsGroup* group = _groups[i].get();
        const bool selected = group->IsSelected();
        // Position, offset and width come from the file: the sum is made where it cannot overflow.
        const int x = NumberConvert::ClampToInt(static_cast<int64_t>(pos.x) +
                                                static_cast<int64_t>(i) * _config->GetOffset() +
                                                static_cast<int64_t>(before) * width);
        const int y = selected ? NumberConvert::SaturatingAdd(pos.y, -kLiftedBy) : pos.y;
        // The selected group jumps to its raised place even when the others glide.
        if (instant || selected)
            group->MoveTo(x, y);
        else
            group->MoveTo(x, y, moveTime);
        before += group->Size();
    }
}

CFlyerStripsGroup* CUnshredFlyerScreen::GroupOf(int k)
{
    for (auto& group : _groups) {
        if (group->Contains(k))
            return group.get();
    }
    return nullptr;
}

// The first match is enough: StripClicked selects a group only when none is selected.
CFlyerStripsGroup* CUnshredFlyerScreen::SelectedGroup()
{
    for (auto& group : _groups) {
        if (group->IsSelected())
            return group.get();
    }
    return nullptr;
}

// Relies on the numeric order of the states: 1, 2 and 4 are play, 5 and up are not. _won covers
// the delay between the winning swap and kStateWon, when the state number still reads as play.
bool CUnshredFlyerScreen::InPlay() { return !_won && GetState() <= kStateSwapped; }

void CUnshredFlyerScreen::StripClicked(int id)
{
    // Once the flyer reads in order or the time is up, a swap would pay the round again.
    if (!InPlay())
        return;
    // The id gives the strip's number, not its place in the row: kFirstId + 3 is strip 3 wherever
    // it lies.
    const int k = id - CFlyerStrip::kFirstId;
    if (k < 0 || k >= _stripCount)
        return;
    CFlyerStripsGroup* clicked = GroupOf(k);
    if (!clicked)
        return;
    CFlyerStripsGroup* selected = SelectedGroup();
    if (!selected) {
        clicked->SetSelected(true);
        ArrangeGroups(true);
        return;
    }
    // Deselecting and rearranging at once puts the group back into the row, so the tops read below
    // do not carry the 30 px lift. A second click on the same group ends here as a plain deselect.
    selected->SetSelected(false);
    ArrangeGroups(true);
    if (selected == clicked)
        return;
    const int moveTime = _config ? _config->GetMoveTime() : 0;
    const int ax = selected->GetLeft(), ay = selected->GetTop();
    const int bx = clicked->GetLeft(), by = clicked->GetTop();
    selected->MoveTo(bx, by, moveTime);
    clicked->MoveTo(ax, ay, moveTime);
    // Both searches succeed because the two pointers came from _groups. Swapping the owning
    // pointers moves no group object, so selected and clicked stay valid.
    auto a = std::find_if(_groups.begin(), _groups.end(), [selected](auto& g) { return g.get() == selected; });
    auto b = std::find_if(_groups.begin(), _groups.end(), [clicked](auto& g) { return g.get() == clicked; });
    std::iter_swap(a, b);
    _mergePending = true;
    ChangeState(kStateSwapped);
    // The merge in here may erase either group, so neither pointer may be used after this call.
    CheckAfterSwap();
}

void CUnshredFlyerScreen::MergeGroups()
{
    // One pass over the shrinking list: a group that joins its left neighbour is not compared
    // again with the grown group (the two-group win rule counts on that).
    auto joins = [](const CFlyerStripsGroup& left, const CFlyerStripsGroup& right) {
        // Comparing only the ends is enough while each group is an ascending run: 2 3 and 4 join
        // because 4 is 3 + 1.
        return right.First() == left.Last() + 1;
    };
    for (size_t i = 0; i < _groups.size(); ++i) {
        // With 0 | 1 | 2 | 3, the right join at i = 0 gives 0 1 | 2 | 3 and the left join at i = 1
        // gives 0 1 2 | 3. The group now at i has no right neighbour, so the pass ends with two
        // groups that continue each other.
        if (i > 0 && joins(*_groups[i - 1], *_groups[i])) {
            _groups[i - 1]->Append(*_groups[i]);
            _groups.erase(_groups.begin() + static_cast<long>(i));
            if (i >= _groups.size())
                break;
        }
        if (i + 1 < _groups.size() && joins(*_groups[i], *_groups[i + 1])) {
            _groups[i]->Append(*_groups[i + 1]);
            _groups.erase(_groups.begin() + static_cast<long>(i + 1));
        }
    }
}

bool CUnshredFlyerScreen::IsWinLayout() const
{
    if (_groups.size() == 1)
        return true;
    // 0 1 2 | 3 wins, as 3 equals 0 + 3; 3 | 0 1 2 does not, as 0 is not 3 + 1.
    return _groups.size() == 2 && _groups[1]->First() == _groups[0]->First() + _groups[0]->Size();
}

void CUnshredFlyerScreen::CheckAfterSwap()
{
    // The joins come before the arranging, so the gaps between joined groups close in the same
    // glide.
    if (_mergePending) {
        MergeGroups();
        _mergePending = false;
    }
    ArrangeGroups(false);
    if (IsWinLayout()) {
        _won = true;
        // Waiting twice the move time lets the glide just started end before the flyer is
        // assembled: 300 gives 600. The delay is at least 1.
        ChangeState(kStateWon, std::max(1, 2 * (_config ? _config->GetMoveTime() : 0)));
    }
}

void CUnshredFlyerScreen::DoState(int state)
{
    switch (state) {
    case kStateEnter:
        GroupShow(true);
        // A board that is already dealt, or set by SetLayoutForTest, is kept.
        if (!_dealt)
            Deal();
        ChangeState(kStateSpread);
        if (_clock && _config) {
            // Started and paused straight away: the round's time is set but does not run while the
            // intro box is up. DialogButtonClicked resumes it.
            _clock->Start(RoundSeconds(_config->GetTimeRestriction()));
            PauseClockWhenTimeLeft();
        }
        ShowBubble(u"img_unshred_flyer_bubble");
        if (_config)
            ShowMessageBox(kMessageBoxId, _config->GetIntroText(), _config->GetMessageBoxFont(), FrPoint(20, 20), 4,
                           false, _config->GetMessageBoxPos());
        HideLoadingSplash();
        break;
    case kStateSpread:
        // Every group is first put on the deck without a move time, so the glide that follows
        // starts from there.
        if (_config) {
            const FrPoint deck = _config->GetDeckPos();
            for (auto& group : _groups)
                group->MoveTo(deck.x, deck.y);
        }
        ArrangeGroups(false);
        break;
    case kStateSwapped:
        GameSounds::Play(u"AU_SHUFFLING");
        break;
    case kStateLost:
        if (TovoHack() == 888) {
            GetScript()->ShowUnshredFlyerScreen(true);
            break;
        }
        StopMusic();
        GameSounds::Play(u"AU_LOSE");
        if (_clock)
            _clock->Stop();
        if (_box)
            _box->SubtractDonations(kLossPenalty);
        ShowEndDialog(6, _lostDescription.get());
        break;
    case kStateWon: {
        if (TovoHack() == 888) {
            GetScript()->ShowUnshredFlyerScreen(true);
            break;
        }
        StopMusic();
        GameSounds::Play(u"AU_WIN");
        // Only whole seconds pay: 12900 ms left at 5 donations a second adds 60. The remaining
        // time is read before the clock is stopped.
        const int seconds = _clock ? _clock->GetRemaining() / 1000 : 0;
        if (_box)
            _box->AddDonations(seconds * (_config ? _config->GetDonationsPerSecond() : 0));
        if (_clock) {
            _clock->StartChangeAnimation();
            _clock->Stop();
        }
        // The state is kStateWon by now, so this takes the assembled-flyer branch instead of the
        // row.
        ArrangeGroups(false);
        ShowEndDialog(5, _wonDescription.get());
        break;
    }
    case kStateLossCounted:
        // The first loss commits the donations and continues the storyline. The second sets the
        // count back to 0 and leaves the commit to kStatePetHome, so the box is not committed
        // twice.
        ++_failures;
        if (_failures < 2) {
            if (_box)
                _box->CommitDonations();
            if (CZVGameStateData* game = GetGameState())
                game->ContinueStoryline();
        } else {
            _failures = 0;
            ChangeState(kStatePetHome);
        }
        break;
    case kStatePetHome: {
        CZVGameStateData* game = GetGameState();
        // The pet leaves the found list before the vehicle slots are updated and the storyline
        // advances.
        if (game)
            game->RemoveFoundPet(_petId);
        if (GetScript())
            GetScript()->UpdateVehicleSlots();
        if (_box)
            _box->CommitDonations();
        if (game)
            game->AdvanceStoryline();
        break;
    }
    // Commits and advances as kStatePetHome does, but the pet stays in the found list, where
    // ChoosePet can draw it again.
    case kStatePetStays:
        if (_box)
            _box->CommitDonations();
        if (CZVGameStateData* game = GetGameState())
            game->AdvanceStoryline();
        break;
    default:
        break;
    }
}

void CUnshredFlyerScreen::Cue(CastMember* member, int type, int value)
{
    (void)value;
    // Time running out after the flyer was put together (its win comes 2 x MoveTime later)
    // does not turn the round into a loss.
    if (type == CUE_TIME && member == _clock && InPlay())
        ChangeState(kStateLost);
}

void CUnshredFlyerScreen::DialogButtonClicked(int dialogId, int itemId, int button)
{
    (void)button;
    if (dialogId != kMessageBoxId || itemId != 1)
        return;
    // The same button means different things by state: after a loss or a win it moves the round
    // on, otherwise it dismisses the intro, so the bubble goes and the clock runs.
    const int state = GetState();
    if (state == kStateLost) {
        ChangeState(kStateLossCounted);
    } else if (state == kStateWon) {
        ChangeState(kStatePetHome);
    } else {
        Release(_bubble);
        ResumeClock();
    }
}
