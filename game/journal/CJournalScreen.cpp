/*
 * Shows the collected records as an open book, two at a time, and turns its pages.
 * CreateScreenObjects builds the page members once from the configuration; state 1 then fills them
 * through ShowNewestRecords, and the two turning buttons lead through ButtonClicked to
 * ShowRecords. They share _firstShown, the index of the left page's record, or -1 when there is
 * none. The records themselves stay in the game state and are looked up again at each turn. The
 * close button asks for state 3, which shows the map.
 */
#include "game/journal/CJournalScreen.h"

#include "core/Format.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/journal/CJournalConfigFile.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Journal_GameStateData.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberTextImage.h"

namespace {
constexpr int kBackgroundPriority = 100000;
constexpr int kItemPriority = 10;
constexpr int kRecordPriority = 20;
constexpr int kCaptionWidth = 400;
} // namespace

CJournalScreen::CJournalScreen(GameScriptLink* script) : CMZelmyScreen(script) { SetName(u"CJournalScreen"); }

CJournalScreen::~CJournalScreen() = default;

// Null without a script or a game state; RecordCount turns that into 0, so the rest of the screen
// sees an empty journal.
Journal_GameStateData* CJournalScreen::Journal()
{
    CZVGameStateData* state = GetScript() ? GetScript()->GetGameState() : nullptr;
    return state ? state->GetJournalState() : nullptr;
}

int CJournalScreen::RecordCount()
{
    Journal_GameStateData* journal = Journal();
    return journal ? static_cast<int>(journal->records.size()) : 0;
}

void CJournalScreen::CreateScreenObjects()
{
    // Built once: a second build would leave the first set of members on the page.
    if (_built)
        return;
    Cast* own = GetScreenCast();
    _background = new CastMemberImage(own, u"journalscreen_bg", 0, 0, kBackgroundPriority, false);
    _config = std::make_unique<CJournalConfigFile>(u"cfg/journal.cfg");
    CJournalConfigFile& config = *_config;

    auto button = [&](const std::u16string& image, int id, const std::u16string& key) {
        const FrPoint pos = config.ValueAsPoint(u"Main", key, FrPoint(0, 0));
        auto* b = new CastMemberButton(own, image, id, pos.x, pos.y, kItemPriority);
        b->AllowClicks(true);
        b->SetButtonListener(this);
        return b;
    };
    _prev = button(u"journal_prev", kPrevButton, u"PrevBtnPos");
    _next = button(u"journal_next", kNextButton, u"NextBtnPos");
    _close = button(u"journal_close", kCloseButton, u"CloseBtnPos");

    const Color colour = config.GetTextColor();
    auto text = [&](Font* font, const FrPoint& pos, int priority, int width) {
        return new CastMemberTextImage(own, u"", font, colour, pos.x, pos.y, priority, width, 0);
    };
    _leftCaption = text(config.GetCaptionFont(), FrPoint(0, 0), kItemPriority, kCaptionWidth);
    _leftCaption->Move(config.GetLeftCaptionPos().x, config.GetLeftCaptionPos().y);
    _leftCaption->Justify(3, true);
    _rightCaption = text(config.GetCaptionFont(), config.GetRightCaptionPos(), kItemPriority, kCaptionWidth);
    _rightCaption->Justify(1, true);
    _leftRecord = text(config.GetTextFont(), config.GetLeftRecordPos(), kRecordPriority, config.GetRecordsWidth());
    _rightRecord = text(config.GetTextFont(), config.GetRightRecordPos(), kRecordPriority, config.GetRecordsWidth());
    _leftRecord->SetWrap(true);
    _rightRecord->SetWrap(true);
    // Both numbers start at (0, 0) because their place depends on the width of their digits;
    // ShowRecords moves them once the value is set.
    _leftNumber = text(config.GetRecordNumbersFont(), FrPoint(0, 0), kItemPriority, 0);
    _rightNumber = text(config.GetRecordNumbersFont(), FrPoint(0, 0), kItemPriority, 0);
    _built = true;
}

// The text members were built with fonts the configuration owns, so they are discarded before
// _config is reset. Clearing _built allows a new build and keeps ShowRecords away from the members
// until then.
void CJournalScreen::DeleteScreenObjects()
{
    Discard(_background);
    Discard(_prev);
    Discard(_next);
    Discard(_close);
    Discard(_leftCaption);
    Discard(_rightCaption);
    Discard(_leftRecord);
    Discard(_rightRecord);
    Discard(_leftNumber);
    Discard(_rightNumber);
    _config.reset();
    _built = false;
}

void CJournalScreen::ShowRecords(int first)
{
    // With 5 records a first of 4 stays 4, while 6 or -1 becomes 0; without records it is -1.
    const int n = RecordCount();
    if (n == 0)
        first = -1;
    else if (first < 0 || first >= n)
        first = 0;
    _firstShown = first;
    if (!_built)
        return;

    Journal_GameStateData* journal = Journal();
    auto page = [&](int index, CastMemberTextImage* caption, CastMemberTextImage* body) {
        // An index outside the records blanks its page: with 5 records and first at 4, the right
        // page asks for index 5 and stays empty. A null journal counts as 0 records, so it is not
        // dereferenced here.
        const bool valid = index >= 0 && index < n;
        caption->SetText(valid ? journal->records[static_cast<size_t>(index)].caption : std::u16string(), false);
        body->SetText(valid ? journal->records[static_cast<size_t>(index)].text : std::u16string(), false);
    };
    page(_firstShown, _leftCaption, _leftRecord);
    page(_firstShown + 1, _rightCaption, _rightRecord);

    // Page numbers count from 1: first at 4 gives 5 and 6, and an empty journal still shows 1 and
    // 2.
    const int d = _firstShown < 1 ? 0 : _firstShown;
    auto number = [](CastMemberTextImage* member, int value, const FrPoint& pos) {
        member->SetTextNumber(value, false);
        // Centres the number on pos.x, so the text has to be set before its width is read.
        member->Move(pos.x - member->GetW() / 2, pos.y);
    };
    number(_leftNumber, d + 1, _config->GetLeftRecordNumberPos());
    number(_rightNumber, d + 2, _config->GetRightRecordNumberPos());

    _prev->SetEnabled(_firstShown > 1);
    _next->SetEnabled(_firstShown + 2 < n);
    _close->SetEnabled(true);
}

void CJournalScreen::ShowNewestRecords()
{
    const int n = RecordCount();
    // Keeps the left page on an even index: 5 or 6 records both give 4, and a single one gives 0.
    // No records give -2, which ShowRecords turns into -1.
    ShowRecords(n % 2 ? n - 1 : n - 2);
}

void CJournalScreen::OnScreenActiveChanged(bool active)
{
    CMZelmyScreen::OnScreenActiveChanged(active);
    if (GetScript())
        GetScript()->ShowSearchUi(!active);
}

void CJournalScreen::ButtonClicked(int id, int)
{
    switch (id) {
    case kPrevButton:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        if (_firstShown >= 1)
            ShowRecords(_firstShown - 2);
        break;
    case kNextButton:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        // Checked before the call because ShowRecords takes an index past the end as 0, which
        // would throw the reader back to the first page.
        if (_firstShown >= 0 && _firstShown + 2 < RecordCount())
            ShowRecords(_firstShown + 2);
        break;
    case kCloseButton:
        GameSounds::Play(u"AU_DIALOG_SELECT");
        ChangeState(3);
        break;
    default:
        break;
    }
}

void CJournalScreen::Cue(CastMember*, int, int) {}

void CJournalScreen::DoState(int state)
{
    CMZelmyScreen::DoState(state);
    GameScriptLink* script = GetScript();
    switch (state) {
    // The splash goes only after the pages hold their texts. State 2 has no branch here: the
    // screen then just waits for clicks.
    case 1:
        GroupShow(true);
        ShowNewestRecords();
        ChangeState(2);
        if (script)
            script->ShowLoadingSplash(false);
        break;
    case 3:
        GameSounds::Play(u"AU_GOTO");
        if (script)
            script->ShowMapScreen(true);
        break;
    default:
        break;
    }
}
