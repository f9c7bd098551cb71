#pragma once
// The case journal: an open book showing two of the records the storyline has collected, one
// per page, with a caption, a text and a page number, and buttons to turn back (402), turn
// forward (403) and close (404). Closing always leads to the map. Layout in "cfg/journal.cfg"
// (CJournalConfigFile, plus "PrevBtnPos", "NextBtnPos" and "CloseBtnPos" of section "Main").
#include <memory>

#include "game/screens/CMZelmyScreen.h"

class CastMemberButton;
class CastMemberImage;
class CastMemberTextImage;
class CJournalConfigFile;
class Journal_GameStateData;

class CJournalScreen : public CMZelmyScreen {
public:
    static constexpr int kPrevButton = 402;
    static constexpr int kNextButton = 403;
    static constexpr int kCloseButton = 404;

    explicit CJournalScreen(GameScriptLink* script);
    ~CJournalScreen() override;

    void DoState(int state) override;
    void CreateScreenObjects() override;
    void DeleteScreenObjects() override;
    void OnScreenActiveChanged(bool active) override;
    void ButtonClicked(int id, int value) override;
    // Numbered cues do not move the screen's state.
    void Cue(CastMember* member, int type, int value) override;
    using CMZelmyScreen::Cue;

    // Shows the record first on the left page and the next one on the right; a first outside
    // the records is taken as 0.
    void ShowRecords(int first);
    // The page pair that holds the newest record.
    void ShowNewestRecords();

    bool IsBuilt() const { return _built; }
    int GetFirstShown() const { return _firstShown; }
    CastMemberImage* GetBackground() const { return _background; }
    CastMemberButton* GetPrevButton() const { return _prev; }
    CastMemberButton* GetNextButton() const { return _next; }
    CastMemberButton* GetCloseButton() const { return _close; }
    CastMemberTextImage* GetLeftCaption() const { return _leftCaption; }
    CastMemberTextImage* GetRightCaption() const { return _rightCaption; }
    CastMemberTextImage* GetLeftRecord() const { return _leftRecord; }
    CastMemberTextImage* GetRightRecord() const { return _rightRecord; }
    CastMemberTextImage* GetLeftNumber() const { return _leftNumber; }
    CastMemberTextImage* GetRightNumber() const { return _rightNumber; }

private:
    Journal_GameStateData* Journal();
    int RecordCount();

    bool _built = false;
    std::unique_ptr<CJournalConfigFile> _config;
    // Members of the screen's cast, owned through it.
    CastMemberImage* _background = nullptr;
    CastMemberButton* _prev = nullptr;
    CastMemberButton* _next = nullptr;
    CastMemberButton* _close = nullptr;
    CastMemberTextImage* _leftCaption = nullptr;
    CastMemberTextImage* _rightCaption = nullptr;
    CastMemberTextImage* _leftRecord = nullptr;
    CastMemberTextImage* _rightRecord = nullptr;
    CastMemberTextImage* _leftNumber = nullptr;
    CastMemberTextImage* _rightNumber = nullptr;
    int _firstShown = -1;
};
