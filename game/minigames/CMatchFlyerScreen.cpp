/*
 * Runs a matching round as a state machine: ChoosePets fills the round data, BuildBoard turns it
 * into flyers and cages, and DoState acts on each state. A click only starts a pick; the later
 * steps wait for Cue, which learns by member name that the animal, flyer or result animation has
 * ended, or that the clock ran out. _selected (a cage index, -1 for none) and _current (a flyer
 * index) tie a pick to its comparison. The board and the saved round are separate copies, so
 * SaveGameState has to run before DeleteScreenObjects, after which it can only mark the round as
 * absent.
 */
#include "game/minigames/CMatchFlyerScreen.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/minigames/CCage.h"
#include "game/minigames/CFlyer.h"
#include "game/minigames/CMtfConfigFile.h"
#include "game/pets/CPetsInfo.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/MTF_GameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CueNumbers.h"

namespace {
const char16_t* const kAnimationFolder = u"cfg/animations/FlyerMatch/";

// Animation(u"flyer.cfg") opens cfg/animations/FlyerMatch/flyer.cfg. The caller owns the file,
// while the members built on it get a raw pointer, so it must outlive them.
std::unique_ptr<ConfigFile> Animation(const char16_t* name)
{
    return std::make_unique<ConfigFile>(std::u16string(kAnimationFolder) + name);
}

constexpr int kRightPick = 500;
constexpr int kWrongPick = 50;
constexpr int kPerFlyerLeft = 50;
} // namespace

CMatchFlyerScreen::CMatchFlyerScreen(GameScriptLink* script) : CMiniGameScreen(script, u"MatchFlyerScreen")
{
    // The two end dialog descriptions are loaded once here and not reset by DeleteScreenObjects,
    // so they last as long as the screen object itself.
    _wonDescription = std::make_unique<ConfigFile>(u"cfg/dmini2comp.cfg");
    _lostDescription = std::make_unique<ConfigFile>(u"cfg/dmini2fail.cfg");
}

// The base destructor releases nothing itself, so the clock, box, dialogs and board have to go
// here, while this class's lists and files still exist.
CMatchFlyerScreen::~CMatchFlyerScreen() { DeleteScreenObjects(); }

// Null without a script or a game state. A non-null result therefore also proves that
// GetGameState() is non-null, which NewRound relies on.
MTF_GameStateData* CMatchFlyerScreen::Round() const
{
    CZVGameStateData* state = GetGameState();
    return state ? state->GetMatchState() : nullptr;
}

void CMatchFlyerScreen::CreateScreenObjects()
{
    // NewRound may already have created the objects, so a second call must not make another set
    // and lose the pointers to the first.
    if (_created)
        return;
    _config = std::make_unique<CMtfConfigFile>();
    _flyerAnim = Animation(u"flyer.cfg");
    _cageAnim = Animation(u"cage.cfg");
    _animalAnim = Animation(u"animal.cfg");
    _resultAnim = Animation(u"matching_result.cfg");
    _pinsAnim = Animation(u"pins.cfg");
    _background = new CastMemberImage(GetScreenCast(), u"img_gameback", 150, 0, 100000, false);
    // Builds a pin from the shared pins file. This constructor is given no cast, so the pin joins
    // the screen's cast explicitly before its animation starts.
    auto pin = [this](int variant) {
        auto* member = new CastMemberImage(u"", _pinsAnim.get(), nullptr, nullptr);
        // The screen lets the pins go; they must not go by themselves.
        member->DeleteOnRemovedFromCast(false);
        member->SetCast(GetScreenCast());
        member->StartAnimation(variant);
        return member;
    };
    // The left pin uses variants 2 and 0, the right pin 3 and 1: the higher one from here on, the
    // lower one once kStateNextFlyer has run.
    _leftPin = pin(2);
    _rightPin = pin(3);
    CreateClockAndBox();
    // Membership in the screen's group is what lets GroupShow(true) in kStateEnter reach these
    // members.
    for (CastMember* member : {static_cast<CastMember*>(_background), static_cast<CastMember*>(_leftPin),
                               static_cast<CastMember*>(_rightPin), static_cast<CastMember*>(_clock),
                               static_cast<CastMember*>(_box)})
        if (member)
            AddToGroup(member);
    _created = true;
}

void CMatchFlyerScreen::DeleteScreenObjects()
{
    DeleteClockAndBox();
    Release(_leftPin);
    Release(_rightPin);
    Release(_result);
    RemoveBoard();
    // Flyers still playing their leaving animation are no longer in _flyers, so RemoveBoard does
    // not reach them and they are taken off here.
    for (CFlyer* flyer : _leaving)
        TakeOff(flyer);
    _leaving.clear();
    Release(_background);
    // The files go only after the members: pins, flyers, cages and the result picture were handed
    // raw pointers into them.
    _config.reset();
    _flyerAnim.reset();
    _cageAnim.reset();
    _animalAnim.reset();
    _resultAnim.reset();
    _pinsAnim.reset();
    _selected = -1;
    _current = 0;
    _created = false;
}

void CMatchFlyerScreen::TakeOff(CFlyer* flyer)
{
    if (!flyer)
        return;
    flyer->RemoveDetails();
    ReleaseMember(flyer);
}

// Empties the board but leaves _leaving alone, so a matched flyer can finish its animation. Both
// indexes are reset because they would point into cleared lists.
void CMatchFlyerScreen::RemoveBoard()
{
    for (CFlyer* flyer : _flyers)
        TakeOff(flyer);
    _flyers.clear();
    for (CCage* cage : _cages) {
        cage->RemoveParts();
        ReleaseMember(cage);
    }
    _cages.clear();
    _selected = -1;
    _current = 0;
}

// Levels up to 7 give 8 pets, levels 8 to 14 give 9, and level 15 onwards gives 10.
int CMatchFlyerScreen::TargetCount(int level)
{
    if (level < 8)
        return 8;
    return level <= 14 ? 9 : 10;
}

// The result is shorter than the target when the found pets and the non-story pets together do not
// fill it, and empty when there are neither; NewRound handles the empty case.
std::vector<std::u16string> CMatchFlyerScreen::ChoosePets(int level)
{
    const size_t target = static_cast<size_t>(TargetCount(level));
    std::vector<std::u16string> chosen;
    if (CZVGameStateData* state = GetGameState()) {
        for (const std::u16string& id : state->GetFoundPets()) {
            if (chosen.size() >= target)
                break;
            chosen.push_back(id);
        }
    }
    CPetsInfo* pets = GetPets();
    if (chosen.size() < target && pets) {
        const size_t needed = target - chosen.size();
        std::vector<std::u16string> candidates;
        for (int i = 0; i < pets->GetCount(); ++i) {
            const CPetInfoRecord* record = pets->GetPetRecord(i);
            if (!record || record->StoryPet)
                continue;
            const std::u16string& id = record->id;
            // Skips a pet that is already chosen or already a candidate, so the random part adds
            // no second flyer for the same pet.
            if (std::find(chosen.begin(), chosen.end(), id) != chosen.end() ||
                std::find(candidates.begin(), candidates.end(), id) != candidates.end())
                continue;
            candidates.push_back(id);
        }
        // Random candidates are dropped until the needed number is left. With a target of 8, 3
        // found pets and 12 candidates, 5 are needed and 7 are erased; with 5 or fewer, all stay.
        while (candidates.size() > needed)
            candidates.erase(candidates.begin() + RandomIndex(static_cast<int>(candidates.size())));
        chosen.insert(chosen.end(), candidates.rbegin(), candidates.rend());
    }
    return chosen;
}

void CMatchFlyerScreen::NewRound()
{
    if (!_created)
        CreateScreenObjects();
    MTF_GameStateData* round = Round();
    if (!round)
        return;
    // Non-null here, since Round() got its result through the same state.
    CZVGameStateData* state = GetGameState();
    const std::vector<std::u16string> pets = ChoosePets(state->GetLevel());
    round->flyerPets = pets;
    round->flyerMatched.assign(pets.size(), false);
    round->cagePets.clear();
    // Draws the pets one by one at random without putting them back, so the cages hold exactly the
    // flyers' pets in another order and each flyer has a cage that fits.
    std::vector<std::u16string> left = pets;
    while (!left.empty()) {
        const int i = RandomIndex(static_cast<int>(left.size()));
        round->cagePets.push_back(left[static_cast<size_t>(i)]);
        left.erase(left.begin() + i);
    }
    round->cageMatched.assign(round->cagePets.size(), false);
    round->secondsLeft = RoundSeconds(_config->GetTimeRestriction());
    if (_box)
        _box->ResetPending();
    ReleaseEndDialog();
    // No pet to match: an empty board would count as won with the whole time left.
    _skipRound = pets.empty();
    // State 0 makes the BuildBoard call in kStateEnter do nothing; that state then sees _skipRound
    // and goes straight to kStateGoOn.
    if (_skipRound) {
        DebugVar2(0, u"WARNING: no pets for match the flyer: the game is skipped");
        RemoveBoard();
        round->state = 0;
        return;
    }
    // The saved state is 0 for no round, 1 for a fresh one that still needs its intro, 2 for one
    // in play and 3 for one that is over. BuildBoard turns 1 into 2.
    round->state = 1;
    BuildBoard();
}

void CMatchFlyerScreen::BuildBoard()
{
    MTF_GameStateData* round = Round();
    if (!round || round->state == 0 || round->state == 3 || !_config)
        return;
    RemoveBoard();
    for (size_t i = 0; i < round->flyerPets.size(); ++i) {
        auto* flyer = new CFlyer(this, round->flyerPets[i]);
        _flyers.push_back(flyer);
        // Despite its name, flyerMatched records which flyers are open: SaveGameState fills it
        // from IsOpen(), and matched flyers are not in the list at all. The size check treats a
        // missing entry as closed.
        if (i < round->flyerMatched.size() && round->flyerMatched[i])
            flyer->Open(true);
        else
            flyer->Close(true);
        AddToGroup(flyer);
    }
    const int n = static_cast<int>(round->cagePets.size());
    // Rounds up so that the cages fit in the configured rows: 9 cages in 2 rows give 8 / 2 + 1 = 5
    // columns, so the first row holds 5 and the second 4.
    const int columns = (n - 1) / _config->GetRows() + 1;
    const FrPoint pos = _config->GetCagesPos();
    const FrPoint step = _config->GetCagesOffset();
    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        auto* cage = new CCage(this, round->cagePets[static_cast<size_t>(i)], pos.x + column * step.x,
                               pos.y + row * step.y);
        _cages.push_back(cage);
        if (static_cast<size_t>(i) < round->cageMatched.size() && round->cageMatched[static_cast<size_t>(i)])
            cage->Open(true);
        else
            cage->Close(true);
        cage->AllowInput(true);
        cage->AllowClicks(true);
        // ButtonClicked subtracts kFirstCageId to get the index back, so id 803 is _cages[3]. The
        // ids hold only while the order of _cages stays as built.
        cage->SetID(kFirstCageId + i);
        cage->SetButtonListener(this);
        AddToGroup(cage);
    }
    // Must follow the opening and closing above, because it sorts flyers into stacks by IsOpen()
    // and sets _current, which RemoveBoard reset.
    LayoutFlyers();
    if (round->state == 1) {
        ShowBubble(u"img_match_flyer_bubble");
        // Centred where the file says: a fixed middle of the board covered the flyer the
        // intro asks the player to read.
        ShowMessageBox(kMessageBoxId, _config->GetIntroText(), _config->GetMessageBoxFont(), FrPoint(30, 20), 2, true,
                       _config->GetMessageBoxPos());
    } else {
        // Also taken when kStateEnter builds the board again after NewRound: the clock starts but
        // is held while the intro box from the first build is up, until DialogButtonClicked
        // resumes it.
        if (_clock) {
            _clock->Start(round->secondsLeft);
            PauseClockWhenTimeLeft();
        }
        // An open flyer can be matched at once, so the round waits for a cage; with all of them
        // closed, one has to be opened first.
        const bool anyOpen = std::any_of(_flyers.begin(), _flyers.end(), [](CFlyer* f) { return f->IsOpen(); });
        ChangeState(anyOpen ? kStateWaiting : kStateNextFlyer);
    }
    // From now on a rebuild restores the round instead of showing the intro again.
    round->state = 2;
}

// Splits the flyers into an open stack on the right and a closed one on the left, and makes the
// open flyer with the lowest index the current one, or -1 if none is open.
void CMatchFlyerScreen::LayoutFlyers()
{
    _current = -1;
    if (!_config)
        return;
    const FrPoint step = _config->GetFlyersOffset();
    const FrPoint right = _config->GetRightStackPos();
    const FrPoint left = _config->GetLeftStackPos();
    int open = 0, closed = 0;
    for (size_t i = 0; i < _flyers.size(); ++i) {
        CFlyer* flyer = _flyers[i];
        flyer->SetScale(1.0f, 1.0f);
        if (flyer->IsOpen()) {
            // Only the first four cards of a stack are fanned out: cards 0 to 3 shift by 0 to 3
            // steps, and later ones lie on the place of the fourth.
            const int k = std::min(open, 3);
            flyer->Move(right.x - k * step.x, right.y - k * step.y);
            flyer->SetPriority(60 + open);
            flyer->Show();
            if (_current < 0)
                _current = static_cast<int>(i);
            ++open;
        } else {
            const int k = std::min(closed, 3);
            flyer->Move(left.x - k * step.x, left.y - k * step.y);
            flyer->SetPriority(50 - closed);
            ++closed;
        }
    }
}

void CMatchFlyerScreen::SaveGameState()
{
    MTF_GameStateData* round = Round();
    if (!round)
        return;
    // Without screen objects there is no board to copy, so the round is marked as absent and a
    // later BuildBoard does nothing.
    if (!_created) {
        round->state = 0;
        return;
    }
    const int state = GetState();
    // State 3 keeps BuildBoard from setting up a finished round again.
    if (state == kStateOver || state == kStateTimeOut) {
        round->state = 3;
        return;
    }
    round->state = 2;
    round->flyerPets.clear();
    round->flyerMatched.clear();
    for (CFlyer* flyer : _flyers) {
        round->flyerPets.push_back(flyer->GetPetId());
        round->flyerMatched.push_back(flyer->IsOpen());
    }
    round->cagePets.clear();
    round->cageMatched.clear();
    // A cage still opening is not matched yet. In the right pick's result (state 5) the pet's
    // flyers are already off the board: its cage stays open, or that pet could never be matched.
    const bool picking = state == kStatePicked || state == kStateWrong;
    for (size_t i = 0; i < _cages.size(); ++i) {
        round->cagePets.push_back(_cages[i]->GetPetId());
        const bool selected = picking && static_cast<int>(i) == _selected;
        round->cageMatched.push_back(_cages[i]->IsOpen() && !selected);
    }
    // The clock counts milliseconds and the round keeps whole seconds, so 45999 is saved as 45.
    round->secondsLeft = _clock ? _clock->GetRemaining() / 1000 : 0;
}

void CMatchFlyerScreen::ShowMatchingResult(int n)
{
    Release(_result);
    // The old picture is already gone at this point, which is how -1 serves as a plain removal.
    if (n < 0 || !_resultAnim)
        return;
    _result = new CastMemberImage(u"", _resultAnim.get(), this, nullptr);
    // The screen lets the picture go; it must not go by itself.
    _result->DeleteOnRemovedFromCast(false);
    _result->SetCast(GetScript() ? GetScript()->GetCast() : nullptr);
    _result->StartAnimation(n);
    // Cue recognises the end of this picture by its name; without it the round would not move on
    // to the next flyer.
    _result->SetName(u"MatchingResult");
}

bool CMatchFlyerScreen::InPlay()
{
    const int state = GetState();
    return state >= kStateNextFlyer && state <= kStateWrong;
}

// The usual path is kStateNextFlyer, kStateWaiting, kStatePicked, then kStateRight or kStateWrong
// and back, until kStateOver or kStateTimeOut ends the round.
void CMatchFlyerScreen::DoState(int state)
{
    switch (state) {
    case kStateEnter:
        GroupShow(true);
        BuildBoard();
        HideLoadingSplash();
        if (_skipRound) {
            _skipRound = false;
            ChangeState(kStateGoOn);
        }
        break;
    case kStateNextFlyer: {
        int pick = -1;
        // Searches from the back, so the closed flyer with the highest index opens first.
        for (int i = static_cast<int>(_flyers.size()) - 1; i >= 0 && pick < 0; --i) {
            if (!_flyers[static_cast<size_t>(i)]->IsOpen())
                pick = i;
        }
        // Every flyer left is open, as happens after wrong picks, since those leave their flyer
        // open on the board. All are closed and stacked again so they get another turn.
        if (pick < 0 && !_flyers.empty()) {
            for (auto it = _flyers.rbegin(); it != _flyers.rend(); ++it)
                (*it)->Close(false);
            LayoutFlyers();
            pick = 0;
        }
        if (pick >= 0) {
            CFlyer* flyer = _flyers[static_cast<size_t>(pick)];
            flyer->Open(false);
            _current = pick;
            // 10 is below the priorities LayoutFlyers hands out, which for ten flyers are 41 to 50
            // and 60 to 69, so the new card differs from both stacks until the next layout.
            flyer->SetPriority(10);
            ChangeState(kStateWaiting);
        } else {
            // Reached only with an empty list, which means the round is won. The clock is halted
            // first so the remaining time stays put for the bonus and Cue ignores a time-out.
            if (_clock)
                _clock->Pause(true);
            ChangeState(kStateOver);
        }
        if (_leftPin)
            _leftPin->StartAnimation(0);
        if (_rightPin)
            _rightPin->StartAnimation(1);
        break;
    }
    case kStateWaiting:
        break;
    case kStatePicked:
        // The player does not lose time while the cage opens; kStateRight and kStateWrong start
        // the clock again.
        PauseClockWhenTimeLeft();
        if (_selected >= 0 && _selected < static_cast<int>(_cages.size()))
            _cages[static_cast<size_t>(_selected)]->Open(false);
        break;
    case kStateRight: {
        ResumeClock();
        if (_current < 0 || _current >= static_cast<int>(_flyers.size()))
            break;
        CFlyer* flyer = _flyers[static_cast<size_t>(_current)];
        flyer->ContinueAnimation(_flyerAnim.get(), this, 6, 500);
        const std::u16string pet = flyer->GetPetId();
        for (size_t i = 0; i < _flyers.size();) {
            CFlyer* other = _flyers[i];
            if (other != flyer && other->GetPetId() == pet) {
                TakeOff(other);
                _flyers.erase(_flyers.begin() + static_cast<long>(i));
                // Keeps _current on the same flyer when an earlier one is erased: with _current 4
                // and a duplicate at index 1, it becomes 3.
                if (static_cast<int>(i) < _current)
                    --_current;
            } else {
                ++i;
            }
        }
        // The flyer leaves the list; its card stays until its animation ends.
        _flyers.erase(std::find(_flyers.begin(), _flyers.end(), flyer));
        // This list now holds the only pointer the screen keeps to the card, until OnFlyerDone or
        // DeleteScreenObjects takes it off.
        _leaving.push_back(flyer);
        if (_box)
            _box->AddDonations(kRightPick);
        if (_selected >= 0 && _selected < static_cast<int>(_cages.size()))
            _cages[static_cast<size_t>(_selected)]->ShowMatched();
        GameSounds::Play(u"AU_ITEM_FOUND");
        ShowMatchingResult(0);
        break;
    }
    case kStateWrong:
        ResumeClock();
        GameSounds::Play(u"AU_WRONG_ITEM");
        if (_selected >= 0 && _selected < static_cast<int>(_cages.size()))
            _cages[static_cast<size_t>(_selected)]->Close(false);
        _selected = -1;
        if (_box)
            _box->SubtractDonations(kWrongPick);
        ShowMatchingResult(1);
        break;
    case kStateOver: {
        if (TovoHack() == 777) {
            GetScript()->ShowMatchFlyerScreen(true);
            break;
        }
        // Read before the clock is stopped or its change animation starts. 42700 ms left pays for
        // 42 seconds.
        const int seconds = _clock ? _clock->GetRemaining() / 1000 : 0;
        // An empty list decides the win; otherwise 3 flyers left would cost 150.
        const bool won = _flyers.empty();
        if (_clock) {
            // The time shown counts down to 0 as the bonus is paid.
            if (won)
                _clock->StartChangeAnimation();
            _clock->Stop();
        }
        StopMusic();
        ReleaseEndDialog();
        if (won) {
            GameSounds::Play(u"AU_WIN");
            if (_box)
                _box->AddDonations(seconds * (_config ? _config->GetDonationsPerSecond() : 0));
            ShowEndDialog(3, _wonDescription.get());
        } else {
            GameSounds::Play(u"AU_LOSE");
            if (_box)
                _box->SubtractDonations(kPerFlyerLeft * static_cast<int>(_flyers.size()));
            ShowEndDialog(4, _lostDescription.get());
        }
        break;
    }
    case kStateTimeOut:
        if (TovoHack() == 777) {
            GetScript()->ShowMatchFlyerScreen(true);
            break;
        }
        StopMusic();
        GameSounds::Play(u"AU_LOSE");
        if (_box)
            _box->SubtractDonations(kPerFlyerLeft * static_cast<int>(_flyers.size()));
        ShowEndDialog(4, _lostDescription.get());
        if (_clock)
            _clock->Stop();
        break;
    case kStateWonOk:
        ChangeState(kStateGoOn);
        break;
    case kStateGoOn: {
        // Turns the amounts gathered in the box during the round into real donations; NewRound
        // discards pending ones instead.
        if (_box)
            _box->CommitDonations();
        CZVGameStateData* state = GetGameState();
        if (state) {
            // Pets whose cages stand open leave the found list, so ChoosePets does not put them
            // first again in a later round.
            for (CCage* cage : _cages) {
                if (cage->IsOpen())
                    state->RemoveFoundPet(cage->GetPetId());
            }
        }
        if (GetScript())
            GetScript()->UpdateVehicleSlots();
        if (state)
            state->AdvanceStoryline();
        break;
    }
    default:
        break;
    }
}

void CMatchFlyerScreen::ButtonClicked(int id, int button)
{
    (void)button;
    // After a right pick the state can be back at kStateWaiting while the result picture still
    // plays. _selected is not yet -1 then, so clicks stay ignored until that picture's cue clears
    // it.
    if (GetState() != kStateWaiting || _selected != -1)
        return;
    const int i = id - kFirstCageId;
    if (i < 0 || i >= static_cast<int>(_cages.size()) || _cages[static_cast<size_t>(i)]->IsOpen())
        return;
    _selected = i;
    ChangeState(kStatePicked);
}

// A leaving flyer is released here. In kStateRight the end of its animation also decides between
// the end of the round and the next wait; elsewhere in play it means an opened flyer is ready to
// be matched.
void CMatchFlyerScreen::OnFlyerDone(CFlyer* flyer)
{
    auto leaving = std::find(_leaving.begin(), _leaving.end(), flyer);
    if (leaving != _leaving.end()) {
        // Erased before the release, so DeleteScreenObjects cannot find the pointer and take the
        // flyer off twice.
        _leaving.erase(leaving);
        TakeOff(flyer);
    }
    if (GetState() == kStateRight) {
        if (_flyers.empty()) {
            if (_clock)
                _clock->Pause(true);
            ChangeState(kStateOver);
        } else {
            ChangeState(kStateWaiting);
        }
    } else if (InPlay()) {
        ChangeState(kStateWaiting);
    }
}

void CMatchFlyerScreen::Cue(CastMember* member, int type, int value)
{
    (void)value;
    // A finished round is not reopened by a cue that comes late: cues move the round on only
    // while it is played (states 2 to 6).
    if (type == CUE_TIME) {
        // A paused clock counts as stopped, so a time cue arriving while a cage opens does not end
        // the round.
        if (member == _clock && _clock && !_clock->IsStopped() && InPlay())
            ChangeState(kStateTimeOut);
        return;
    }
    if (type != CUE_ANIMATION_DONE || !member)
        return;
    const std::u16string& name = member->GetName();
    if (name == u"animal") {
        // The board may have been rebuilt or cleared since the pick, so both indexes are checked
        // before they are used.
        const bool valid = _selected >= 0 && _selected < static_cast<int>(_cages.size()) && _current >= 0 &&
                           _current < static_cast<int>(_flyers.size());
        if (!valid || !InPlay())
            return;
        const bool right =
            _flyers[static_cast<size_t>(_current)]->GetPetId() == _cages[static_cast<size_t>(_selected)]->GetPetId();
        ChangeState(right ? kStateRight : kStateWrong);
    } else if (name == u"MatchingResult") {
        if (GetState() == kStateRight)
            LayoutFlyers();
        _selected = -1;
        // A cue from a picture that has since been replaced must not remove the new one.
        if (member == _result)
            Release(_result);
        if (InPlay())
            ChangeState(kStateNextFlyer);
    } else if (name == u"flyer") {
        if (auto* flyer = dynamic_cast<CFlyer*>(member))
            OnFlyerDone(flyer);
    }
}

void CMatchFlyerScreen::DialogButtonClicked(int dialogId, int itemId, int button)
{
    (void)button;
    if (dialogId != kMessageBoxId || itemId != 1)
        return;
    Release(_bubble);
    // Ends the pause BuildBoard set, so reading the intro costs no time.
    if (ClockPaused())
        ResumeClock();
}
