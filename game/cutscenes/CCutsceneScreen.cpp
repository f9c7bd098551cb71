/*
 * Plays a queue of cut-scene items one at a time, each a flash movie or a flyer page built of
 * sprites, and moves the story on when the queue runs out. SetCutscene fills the queue and
 * rebuilds the screen objects, but nothing plays until state 1 or 3 takes the next playable item.
 * A Next click on a movie's final page or on a flyer leads back to state 3. State 4 tears the
 * objects down and then advances the storyline.
 */
#include "game/cutscenes/CCutsceneScreen.h"

#include <SDL/SDL.h>

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "game/cutscenes/CSimpleFlashCutScene.h"
#include "game/cutscenes/CutsceneItem.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/state/CZVGameStateData.h"
#include "shell/Framework.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CueNumbers.h"

namespace {
// A flyer page runs from the background at 60 through picture, texts, stamp and tacks down to the
// buttons at 10; a new layer needs a number between its neighbours.
constexpr int kMoviePriority = 50;
constexpr int kButtonPriority = 10;
constexpr int kBackgroundPriority = 60;
constexpr int kFlyerImagePriority = 45;
constexpr int kFlyerTextPriority = 40;
constexpr int kStampPriority = 30;
constexpr int kTackPriority = 20;
constexpr int kTacks = 4;
constexpr int kEndDelay = 500;
} // namespace

CCutsceneScreen::CCutsceneScreen(GameScriptLink* script) : CMZelmyScreen(script) { SetName(u"CCutsceneScreen"); }

CCutsceneScreen::~CCutsceneScreen() = default;

MultiType CCutsceneScreen::GameSetting(const std::u16string& key, const MultiType& def)
{
    // Without a script, framework or game config the default comes back unchanged, so callers need
    // no check of their own.
    Framework* framework = GetScript() ? GetScript()->GetFramework() : nullptr;
    ConfigFileGame* settings = framework ? framework->GetGameConfig() : nullptr;
    return settings ? settings->Value(u"game", key, def.Text()) : def;
}

FrPoint CCutsceneScreen::LayoutPos(const std::u16string& section)
{
    // The layout exists just between CreateScreenObjects and DeleteScreenObjects; outside that a
    // section lands at (0, 0).
    return _layout ? _layout->ValueAsPoint(section, u"pos", FrPoint(0, 0)) : FrPoint(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Building and tearing down

void CCutsceneScreen::CreateScreenObjects()
{
    // Building twice would overwrite the pointers to the first movie and buttons and leave those
    // out of reach.
    if (_built)
        return;
    Cast* own = GetScreenCast();
    _dialogTexts = std::make_unique<ConfigFile>(u"cfg/cutscenes.cfg");
    _layout = std::make_unique<ConfigFile>(u"cfg/cutscenescreen.cfg");
    _stampAnimation = std::make_unique<ConfigFile>(u"cfg/animations/CutsceneScreen/stamp.cfg");
    // Negative times become 0 here, because they are later cast to unsigned, where -1 would turn
    // into a delay of over four billion.
    _buttonFadeDelay = std::max(0, NumberConvert::TruncateToInt(_layout->Value(u"options", u"button_fade_delay", 500.0)));
    _tackDropTime = std::max(0, NumberConvert::TruncateToInt(_layout->Value(u"options", u"tack_drop_time", 600.0)));

    _movie = new CSimpleFlashCutScene(this, kMoviePriority);
    _movie->Hide();

    auto button = [&](const std::u16string& image, int id, const std::u16string& name, const std::u16string& place) {
        const FrPoint pos = LayoutPos(place);
        auto* b = new CastMemberButton(own, image, id, pos.x, pos.y, kButtonPriority);
        b->SetName(name);
        b->SetButtonListener(this);
        return b;
    };
    _prev = button(u"cs_prev_button", kPrevButton, u"prev_button", u"prev_button");
    _next = button(u"cs_next_button", kNextButton, u"next_button", u"next_button");
    // Has the picture and place of _next, but its own id sends the click straight to state 3
    // instead of to the movie.
    _flyerNext = button(u"cs_next_button", kFlyerNextButton, u"flyer_next_button", u"next_button");
    HidePageButtons();
    EnableButton(_flyerNext, false);
    _flyerNext->Hide();
    _built = true;
}

void CCutsceneScreen::DeleteScreenObjects()
{
    RemoveFlyerPage();
    if (_movie)
        _movie->FlashStop();
    Discard(_movie);
    Discard(_prev);
    Discard(_next);
    Discard(_flyerNext);
    _dialogTexts.reset();
    _layout.reset();
    _stampAnimation.reset();
    _built = false;
}

void CCutsceneScreen::SetCutscene(const std::u16string& items)
{
    // A non-empty force_cutscene setting replaces whatever list the caller passes.
    const std::u16string forced = GameSetting(u"force_cutscene", u"").Text();
    const std::vector<std::u16string> list = CutsceneItem::Split(forced.empty() ? items : forced);
    _items.assign(list.begin(), list.end());
    _pageCounter = 0;
    // The teardown clears _built; without it CreateScreenObjects would return at once and the old
    // movie and page would stay.
    DeleteScreenObjects();
    CreateScreenObjects();
}

void CCutsceneScreen::StopCutscene()
{
    // The state is not changed here; with the queue empty, the next StateShowNext takes the ending
    // path unless a developer movie plays.
    _items.clear();
    if (_movie)
        _movie->FlashStop();
}

void CCutsceneScreen::OnScreenActiveChanged(bool active)
{
    CMZelmyScreen::OnScreenActiveChanged(active);
    if (GetScript())
        GetScript()->ShowSearchUi(!active);
}

// ---------------------------------------------------------------------------------------------
// Items

bool CCutsceneScreen::PlayNextItem()
{
    RemoveFlyerPage();
    // An item is popped before it is tried, so one that fails is dropped and not retried. With a
    // missing movie followed by a case-opened item, the first pass logs and continues, the second
    // shows the flyer and returns true.
    while (!_items.empty()) {
        const CutsceneItem item = CutsceneItem::Parse(_items.front());
        _items.pop_front();
        switch (item.kind) {
        case CutsceneItem::kMovie:
            if (!PlayMovie(item.movie)) {
                DebugVar2(0, u"Cut-scene movie %s cannot be played, skipped", item.movie);
                continue;
            }
            // Asked for after the movie has loaded, so a skipped movie leaves the music as it was.
            if (!item.playlist.empty() && GetScript())
                GetScript()->PlayScreenMusic(item.playlist);
            return true;
        case CutsceneItem::kCaseOpened:
        case CutsceneItem::kCaseClosed:
            ShowFlyerPage(item);
            return true;
        case CutsceneItem::kUnknown:
            DebugVar2(0, u"Cut-scene item \"%s\" is not known, skipped", item.text);
            continue;
        }
    }
    return false;
}

bool CCutsceneScreen::PlayMovie(const std::u16string& path)
{
    if (!_movie || !File::Exists(path))
        return false;
    // Both resets come before LoadMovie, so they cannot undo page buttons requested during the
    // load.
    _pageCounter = 0;
    HidePageButtons();
    _movie->LoadMovie(path);
    // A movie the player refuses (or no player at all) has no frames: nothing would ever
    // turn its pages.
    if (_movie->FlashTotalFrames() <= 0) {
        _movie->FlashStop();
        _movie->Hide();
        return false;
    }
    return true;
}

bool CCutsceneScreen::PlayDeveloperCutscene()
{
    // A negative _nextDeveloperCutscene means none was played yet. From a start of 1 the calls
    // give 1, 2 and so on up to kLastDeveloperCutscene, then 1 again. The number moves on even
    // when the file is missing, so the next call tries another movie; 7 becomes cutscene_007.swf.
    const int first = NumberConvert::TruncateToInt(GameSetting(u"start_at_cutscene", u"1"));
    if (_nextDeveloperCutscene < 0)
        _nextDeveloperCutscene = first;
    const int number = _nextDeveloperCutscene;
    _nextDeveloperCutscene = number >= kLastDeveloperCutscene ? first : number + 1;
    RemoveFlyerPage();
    return PlayMovie(Fmt::Format(u"images/cutscenes/flash/cutscene_%03d.swf", number));
}

void CCutsceneScreen::ShowFlyerPage(const CutsceneItem& item)
{
    if (_movie) {
        _movie->FlashStop();
        _movie->Hide();
    }
    HidePageButtons();
    const bool closed = item.kind == CutsceneItem::kCaseClosed;
    FlyerMember(u"case_open_closed_background", u"case_open_closed_background", kBackgroundPriority);
    FlyerMember(u"flyer_header", closed ? u"found_header" : u"missing_header", kFlyerTextPriority);
    // The item's own picture replaces the default one but still takes its place from the
    // flyer_image section.
    FlyerMember(u"flyer_image", item.image.empty() ? u"flyer_image" : item.image, kFlyerImagePriority);
    const char16_t* footer = closed ? u"found_footer" : u"flyer_footer";
    FlyerMember(footer, footer, kFlyerTextPriority);
    for (int i = 1; i <= kTacks; ++i) {
        CastMemberImage* tack = FlyerMember(Fmt::Format(u"tack%d", i), Fmt::Format(u"tack%02d", i), kTackPriority);
        // The layout place is the target of the fall, so it is read before the tack is moved above
        // the top edge. With height 30 and y 100 it drops from -30 to 100; a height of 0 starts at
        // -1.
        const int x = tack->GetX(), y = tack->GetY();
        // Cue recognises the tacks by this name; with another one the flyer's Next button would
        // never appear.
        tack->SetName(u"Tack");
        tack->Move(x, -std::max(tack->GetH(), 1));
        // Listener and cue are set before MoveTo so that the end of even a very short drop is
        // reported.
        tack->SetCueListener(this);
        tack->SetMoveCue();
        tack->MoveTo(x, y, static_cast<unsigned>(_tackDropTime));
    }
    if (closed) {
        CastMemberImage* stamp = FlyerMember(u"case_closed_stamp", u"case_closed_stamp", kStampPriority);
        stamp->ContinueAnimation(_stampAnimation.get(), nullptr, 0, 1);
    }
    // Held back until a tack lands, when Cue shows and enables it.
    if (_flyerNext) {
        EnableButton(_flyerNext, false);
        _flyerNext->Hide();
    }
}

CastMemberImage* CCutsceneScreen::FlyerMember(const std::u16string& section, const std::u16string& image, int priority)
{
    const FrPoint pos = LayoutPos(section);
    auto* member = new CastMemberImage(GetScreenCast(), image, pos.x, pos.y, priority, false);
    // Remembered here so that RemoveFlyerPage can take the whole page down again.
    _flyerPage.push_back(member);
    return member;
}

void CCutsceneScreen::RemoveFlyerPage()
{
    for (CastMemberImage* member : _flyerPage)
        DiscardMember(member);
    _flyerPage.clear();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CCutsceneScreen::EnableButton(CastMemberButton* button, bool enabled)
{
    if (!button)
        return;
    button->AllowClicks(enabled);
    button->SetEnabled(enabled);
}

void CCutsceneScreen::ShowPageButtons()
{
    // At page 0 there is nothing to go back to, so just Next appears.
    if (_pageCounter > 0 && _prev) {
        _prev->FadeIn(255, static_cast<unsigned>(_buttonFadeDelay), nullptr);
        EnableButton(_prev, true);
    }
    if (_next) {
        _next->FadeIn(255, static_cast<unsigned>(_buttonFadeDelay), nullptr);
        EnableButton(_next, true);
    }
}

void CCutsceneScreen::FadeOutPageButtons()
{
    for (CastMemberButton* button : {_prev, _next}) {
        if (!button)
            continue;
        button->FadeOut(0, static_cast<unsigned>(_buttonFadeDelay), nullptr);
        // Clicks stop at once, not at the end of the fade, so a second click on a fading button is
        // not taken.
        EnableButton(button, false);
    }
}

void CCutsceneScreen::HidePageButtons()
{
    for (CastMemberButton* button : {_prev, _next}) {
        if (!button)
            continue;
        // A fade still running could raise the alpha again after it is set to 0.
        button->FadeStop();
        button->SetAlpha(0);
        EnableButton(button, false);
    }
}

void CCutsceneScreen::ButtonClicked(int id, int)
{
    switch (id) {
    case kPrevButton:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // Before the movie is told: it asks for the buttons again within the call.
        FadeOutPageButtons();
        if (_movie)
            _movie->AcceptPrevPage();
        break;
    case kNextButton:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        FadeOutPageButtons();
        // On the final page there is no page to turn: state 3 follows once the fade time has
        // passed.
        if (_movie && _movie->IsFinalPage())
            ChangeState(3, _buttonFadeDelay);
        else if (_movie)
            _movie->AcceptNextPage();
        break;
    case kFlyerNextButton:
        // Disabled first, so a second click during the delay cannot ask for another state change.
        EnableButton(_flyerNext, false);
        ChangeState(3, _buttonFadeDelay);
        break;
    default:
        break;
    }
}

void CCutsceneScreen::Cue(CastMember* member, int type, int)
{
    // The first tack to land is enough; the others repeat the same two calls. The null check
    // covers a cue that comes when the button is gone.
    if (type == CUE_MOVE_ENDED && member && member->GetName() == u"Tack" && _flyerNext) {
        _flyerNext->Show();
        EnableButton(_flyerNext, true);
    }
}

// ---------------------------------------------------------------------------------------------
// States

void CCutsceneScreen::DoState(int state)
{
    CMZelmyScreen::DoState(state);
    GameScriptLink* script = GetScript();
    switch (state) {
    case 1:
        GroupShow(true);
        if (script)
            script->ShowLoadingSplash(false);
        StateShowNext();
        break;
    case 3:
        StateShowNext();
        break;
    case 4: {
        // Torn down before the storyline advances, so that if the advance sets up this screen
        // again, the new objects are not deleted afterwards.
        DeleteScreenObjects();
        if (CZVGameStateData* game = script ? script->GetGameState() : nullptr)
            game->AdvanceStoryline();
        break;
    }
    default:
        break;
    }
}

void CCutsceneScreen::StateShowNext()
{
    // With Ctrl held a developer movie plays and the queue keeps its items; if that movie cannot
    // be played, the normal queue goes on.
    if ((SDL_GetModState() & KMOD_CTRL) && PlayDeveloperCutscene())
        return;
    if (PlayNextItem())
        return;
    GameScriptLink* script = GetScript();
    if (script)
        script->ShowLoadingSplash(true);
    CZVGameStateData* game = script ? script->GetGameState() : nullptr;
    // Without a game state, or at level 0 or above, the ending goes through state 4 after
    // kEndDelay; a negative level takes the path below.
    if (!game || game->GetLevel() >= 0) {
        ChangeState(4, kEndDelay);
        return;
    }
    // Past the last level: back to the main menu with the story at its start.
    game->SetLevel(0);
    game->SetLevelState(1);
    script->DialogButtonClicked(103, 1, 1);
    // Saved after the level and its state are reset, so the save is made from the restarted story.
    game->Save();
    // This path does not go through state 4, so it does its own teardown and the storyline is not
    // advanced.
    DeleteScreenObjects();
}
