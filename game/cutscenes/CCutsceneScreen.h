#pragma once
// The story between searches: plays the items of a cut-scene one after another (see
// CutsceneItem for their syntax), each a page movie turned with a previous (401) and a next
// (402) button, or a missing-pet flyer page left with its own next button (403) once its tacks
// have landed. When the items are used up the storyline goes on.
//
// "cfg/cutscenescreen.cfg":
//   [options] button_fade_delay (ms, default 500): the page buttons fade in and out over it,
//             and a page left waits as long; tack_drop_time (ms, default 600): the tacks fall
//             onto a flyer page over it, all landing together
//   [prev_button], [next_button]: pos of the page buttons (images "cs_prev_button",
//             "cs_next_button"); a flyer page's next button is the next button's image and place
//   flyer pages, a section per member with its pos: [case_open_closed_background] (image of
//             that name), [flyer_header] ("missing_header" or "found_header"), [flyer_image]
//             (the item's image, else "flyer_image"), [flyer_footer] (an open case),
//             [found_footer] (a closed case), [tack1] to [tack4] ("tack01" to "tack04", where
//             they land; each falls from above the screen), [case_closed_stamp] (a closed case,
//             animated by "cfg/animations/CutsceneScreen/stamp.cfg")
// "cfg/cutscenes.cfg", section "dialog": the texts the movies ask for.
// Developer settings of "game.cfg" [game]: "force_cutscene" (items played in place of the
// storyline's), "start_at_cutscene" (default 1: while Ctrl is held, each page left plays the
// next of "images/cutscenes/flash/cutscene_%03d.swf", from that number up to 52 and around).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/MultiType.h"
#include "game/screens/CMZelmyScreen.h"

class CastMemberButton;
class CastMemberImage;
class ConfigFile;
class CSimpleFlashCutScene;
struct CutsceneItem;

class CCutsceneScreen : public CMZelmyScreen {
public:
    static constexpr int kPrevButton = 401;
    static constexpr int kNextButton = 402;
    static constexpr int kFlyerNextButton = 403;
    static constexpr int kLastDeveloperCutscene = 52;

    explicit CCutsceneScreen(GameScriptLink* script);
    ~CCutsceneScreen() override;

    void DoState(int state) override;
    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void OnScreenActiveChanged(bool active) override;
    void ButtonClicked(int id, int value) override;
    // A tack that has landed lets the flyer page be left; other cues do not move the state.
    void Cue(CastMember* member, int type, int value) override;
    using CMZelmyScreen::Cue;

    // The items of a cut-scene value ("|"-separated); the screen starts afresh.
    void SetCutscene(const std::u16string& items);
    // Plays the next item that can be played; false when none is left.
    bool PlayNextItem();
    // Stops what plays and forgets the items left (the game is closing).
    void StopCutscene();
    void EnableButton(CastMemberButton* button, bool enabled);

    // For the movie member.
    void ShowPageButtons();
    int GetPageCounter() const { return _pageCounter; }
    void SetPageCounter(int counter) { _pageCounter = counter; }
    int GetButtonFadeDelay() const { return _buttonFadeDelay; }
    ConfigFile* GetDialogTexts() const { return _dialogTexts.get(); }

    // For tests.
    bool IsBuilt() const { return _built; }
    const std::deque<std::u16string>& GetItems() const { return _items; }
    CSimpleFlashCutScene* GetMovie() const { return _movie; }
    CastMemberButton* GetPrevButton() const { return _prev; }
    CastMemberButton* GetNextButton() const { return _next; }
    CastMemberButton* GetFlyerNextButton() const { return _flyerNext; }
    const std::vector<CastMemberImage*>& GetFlyerPage() const { return _flyerPage; }
    int GetNextDeveloperCutscene() const { return _nextDeveloperCutscene; }

private:
    void StateShowNext();
    bool PlayMovie(const std::u16string& path);
    bool PlayDeveloperCutscene();
    void ShowFlyerPage(const CutsceneItem& item);
    void RemoveFlyerPage();
    void HidePageButtons();
    void FadeOutPageButtons();
    CastMemberImage* FlyerMember(const std::u16string& section, const std::u16string& image, int priority);
    FrPoint LayoutPos(const std::u16string& section);
    // A value of section "game" of "game.cfg".
    MultiType GameSetting(const std::u16string& key, const MultiType& def);

    bool _built = false;
    std::deque<std::u16string> _items;
    // Members of the screen's cast, owned through it.
    CSimpleFlashCutScene* _movie = nullptr;
    CastMemberButton* _prev = nullptr;
    CastMemberButton* _next = nullptr;
    CastMemberButton* _flyerNext = nullptr;
    std::vector<CastMemberImage*> _flyerPage;
    std::unique_ptr<ConfigFile> _dialogTexts;
    std::unique_ptr<ConfigFile> _layout;
    std::unique_ptr<ConfigFile> _stampAnimation;
    int _buttonFadeDelay = 500;
    int _tackDropTime = 600;
    int _pageCounter = 0;
    int _nextDeveloperCutscene = -1; // read from the settings at first use
};
