/*
 * Shows the stored players in a list and turns clicks, keys and the answers of two child dialogs
 * into a choice, an addition or a deletion. Button reports arrive in DialogButtonClicked, which
 * sorts them by dialog id; list and slider reports arrive in DialogItemSet. The methods share
 * _listBoxEntries: a list index is an index into it, counting the adding entry when that heads the
 * list. ValidateCloseDialog stores the chosen player's rating and location, and the OK branch of
 * DialogButtonClicked hands the name to the script. When a game start is waiting, EnterNameClosed
 * runs both steps itself, in that order.
 */
#include "dialogs/PlayAsDialog.h"

#include <algorithm>

#include "core/MultiType.h"
#include "core/NumberConvert.h"
#include "core/Sound.h"
#include "core/Ticks.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/ControlSlider.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogScript.h"
#include "dialogs/DialogServices.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/PlayerList.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberText.h"

namespace {

// The player rating of a player entered while the dialog is open.
const char16_t* const kNewPlayerRating = u"1500";

} // namespace

// Without a description no items are made and _list stays null, which is why the other methods
// test it. The Add button has to be tried before the entries are gathered, because ClickHereHeads
// reads _hasAddButton.
PlayAsDialog::PlayAsDialog(PlayerList* players, ConfigFilePlayAsDialog* config, DialogScript* script, Cast* cast,
                           int id, DialogAttributes* look, DialogServices* framework, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _players(players), _config(config),
      _script(script), _framework(framework), _homeCast(cast)
{
    SetName(u"PlayAsDialog");
    if (!config)
        return;
    if (DialogItem* ok = AddButton(config->_okImage, config->_okPos.x, config->_okPos.y, kOkId, 1))
        SetEnterKeyItem(ok);
    if (DialogItem* cancel = AddButton(config->_cancelImage, config->_cancelPos.x, config->_cancelPos.y, kCancelId, 2))
        SetEscKeyItem(cancel);
    if (config->_addImage)
        _hasAddButton = AddButton(config->_addImage, config->_addPos.x, config->_addPos.y, kAddId, 0) != nullptr;
    _deleteItem = AddButton(config->_deleteImage, config->_deletePos.x, config->_deletePos.y, kDeleteId, 0);

    std::vector<std::u16string> entries;
    if (ClickHereHeads())
        entries.push_back(config->_clickHere);
    if (_players) {
        // The loop keeps the returned vector alive until it ends, so its names can be moved out
        // instead of copied.
        for (std::u16string& name : _players->GetSortedPlayers())
            entries.push_back(std::move(name));
    }
    _list = AddListBox(entries, 0, config->_listPos.x, config->_listPos.y, config->_listDim.width,
                       config->_listDim.height, kListId, config->_listFont, config->_listTextColor,
                       config->_listBackColor, config->_listHighlightColor, config->_listButtonWidth);
    // Without a list item the entries are still kept, so that PlayerCount and GetNameList go on
    // answering.
    if (!_list)
        _listBoxEntries = entries;
    else
        _list->SetShadowDepth(1);

    // The arrows are drawn on the list's own colour: no colour key.
    if (DialogItem* up = AddButton(config->_upImage, config->_upPos.x, config->_upPos.y, kUpId, 0)) {
        config->_upImage->UseTransparency(false, false);
        SetUpArrowItem(up);
    }
    if (DialogItem* down = AddButton(config->_downImage, config->_downPos.x, config->_downPos.y, kDownId, 0)) {
        config->_downImage->UseTransparency(false, false);
        SetDownArrowItem(down);
    }
    // The slider is optional: when the section names no knob picture, _slider stays null and
    // scrolling is left to the arrows and keys.
    if (!Control::ReadText(config, u"slider", u"knobimage", u"").empty()) {
        _slider = std::make_unique<ControlSlider>();
        _slider->Load(config, u"slider");
        _slider->AddTo(this, kSliderId, 100);
        SetSliderItem(_slider->GetItem());
    }
    // A list headed by the adding entry is not empty even without players; there OpenDelete does
    // the refusing.
    if (_listBoxEntries.empty() && _deleteItem)
        _deleteItem->SetInactive(true);
    CheckArrows();
}

PlayAsDialog::~PlayAsDialog()
{
    // The slider's item shows the control's pictures: the items go first.
    _textItems.clear();
    // Members such as _slider are destroyed before the base destructor runs, so leaving the
    // clearing to the base would let items outlive the pictures they show.
    CastMemberDialog::Clear();
}

bool PlayAsDialog::PassesNameFilter(const std::u16string& name)
{
    // all_of is true for an empty range, so an empty name has to be refused separately.
    if (name.empty())
        return false;
    return std::all_of(name.begin(), name.end(), [](char16_t c) { return DialogItem::AlphaNumeric(c); });
}

bool PlayAsDialog::NothingToChoose()
{
    // Index 0 counts as no choice only when the adding entry sits there; with an Add button, index
    // 0 is an ordinary player.
    return _listBoxEntries.empty() || (ClickHereHeads() && (!_list || _list->GetListBoxIndex() == 0));
}

int PlayAsDialog::PlayerCount()
{
    // With the adding entry and three players there are 4 entries and the result is 3. The adding
    // entry alone gives 0.
    const int count = static_cast<int>(_listBoxEntries.size()) - (ClickHereHeads() ? 1 : 0);
    return std::max(0, count);
}

std::vector<std::u16string> PlayAsDialog::GetNameList() { return _listBoxEntries; }
bool PlayAsDialog::PlayerIsSelected() { return true; }
void PlayAsDialog::ScriptDeletedPlayer(const std::u16string&) {}
void PlayAsDialog::SetUppercaseOnly(bool on) { _uppercaseNames = on; }

// Null when there is no script, no such child dialog or one of another type, so callers have to
// test the result.
EnterNameDialog* PlayAsDialog::CurrentEnterName()
{
    return _script ? dynamic_cast<EnterNameDialog*>(_script->GetChildDialog(DialogScript::kEnterNameDialog)) : nullptr;
}

void PlayAsDialog::RefreshList()
{
    if (_list) {
        _list->SetDirty();
        CheckArrows();
    }
    RepaintAll(nullptr);
}

void PlayAsDialog::ShowWelcome()
{
    if (CastMemberText* line = _script ? _script->GetPlayerLine() : nullptr; line && _config)
        line->SetText(_config->_welcome);
}

// ---------------------------------------------------------------- the dialogs it opens

void PlayAsDialog::OpenEnterName()
{
    // Delete is off while a name is being entered. EnterNameClosed turns it on again after an
    // addition, and after a cancel if the list has entries.
    SetInactive(kDeleteId, true);
    ConfigFileEnterNameDialog* description = _script ? _script->GetEnterNameDescription() : nullptr;
    if (!description) {
        DebugVar2(0, u"No enter-name description: no player can be added");
        return;
    }
    const int type = _script->UsesPlayerLocations() ? EnterNameDialog::kNameAndLocation : EnterNameDialog::kNameOnly;
    auto* dialog = new EnterNameDialog(description, _homeCast, kEnterNameDialogId, u"", GetNameList(), this, type);
    dialog->SetUppercaseOnly(_uppercaseNames);
    dialog->SetPlayerList(_players);
    // The script has to hold the dialog before its buttons report, since CurrentEnterName looks it
    // up there to read the typed name.
    _script->SetChildDialog(DialogScript::kEnterNameDialog, dialog);
    dialog->Init(description, u"dialog");
    dialog->ShowChildAtBackground();
}

void PlayAsDialog::OpenDelete()
{
    if (NothingToChoose() || !_list)
        return;
    ConfigFileDeleteNameDialog* description = _script ? _script->GetDeleteNameDescription() : nullptr;
    if (!description) {
        DebugVar2(0, u"No delete-player description: no player can be deleted");
        return;
    }
    // The answer comes in a later report, so the index is remembered here for DeleteConfirmed.
    _entryToDelete = _list->GetListBoxIndex();
    const std::u16string name = _listBoxEntries[static_cast<size_t>(_entryToDelete)];
    auto* dialog = new DeleteNameDialog(description, _homeCast, kDeleteDialogId, nullptr, name, this);
    _script->SetChildDialog(DialogScript::kDeleteNameDialog, dialog);
    dialog->Init(description, u"dialog");
    dialog->ShowChildAtBackground();
}

// ---------------------------------------------------------------- reports

void PlayAsDialog::DialogButtonClicked(int dialogId, int itemId, int button)
{
    // Played for reports of the child dialogs as well, and for the clicks this class makes itself,
    // for example from Animate.
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
    if (dialogId == kEnterNameDialogId) {
        EnterNameClosed(itemId, button);
        return;
    }
    if (dialogId == kDeleteDialogId) {
        if (itemId == 1)
            DeleteConfirmed();
        return;
    }
    if (dialogId != GetID())
        return;
    switch (itemId) {
    case kOkId:
        // OK with nothing chosen acts like a click on the first entry: DialogItemSet finds nothing
        // to choose and opens the enter-name dialog.
        if (NothingToChoose()) {
            if (_list)
                _list->SetListBoxIndex(0);
            DialogItemSet(GetID(), kListId, 0, true);
        } else if (_script && _list &&
                   _script->PlayAsDialogClosed(true, _list->GetListBoxSelectedText()) &&
                   _script->GetGameVariant() != -1) {
            _script->ButtonClicked(_script->GetGameVariant(), button);
        }
        break;
    // Cancelling also drops a start that was waiting for a player, so that a later choice does not
    // launch it.
    case kCancelId:
        if (_script)
            _script->UnsetGameVariant();
        break;
    case kUpId:
        if (_list)
            _list->ListBoxScrollUp();
        RepaintAll(nullptr);
        break;
    case kDownId:
        if (_list)
            _list->ListBoxScrollDown();
        RepaintAll(nullptr);
        break;
    case kAddId:
        OpenEnterName();
        break;
    case kDeleteId:
        OpenDelete();
        break;
    default:
        break;
    }
}

void PlayAsDialog::EnterNameClosed(int itemId, int)
{
    EnterNameDialog* enterName = CurrentEnterName();
    if (!enterName)
        return;
    // Item 2 is the cancel answer: the typed name is reset and nothing is added.
    if (itemId == 2) {
        enterName->ResetName();
        if (!_listBoxEntries.empty())
            SetInactive(kDeleteId, false);
        return;
    }
    if (itemId != 1 || !enterName->ValidateCloseDialog(1))
        return;
    const std::u16string name = enterName->GetTextInputString();
    // Only a player the list has stored is listed (the enter-name dialog has checked the name).
    if (_players && _players->AddPlayer(name) != PlayerList::NameCheck::kOk)
        return;
    // The new name goes to the end and is selected there, so its index is count - 1. With 12
    // entries and 8 visible lines the scroll position becomes 4, which shows the last eight.
    _listBoxEntries.push_back(name);
    const int count = static_cast<int>(_listBoxEntries.size());
    if (_list) {
        _list->SetListBoxIndex(count - 1);
        _list->SetListBoxScrollPos(std::max(0, count - _list->GetListBoxNumLines()));
    }
    SetInactive(kDeleteId, false);
    RefreshList();
    if (_players && _script && _script->UsesPlayerLocations())
        _players->AddLocation(name, enterName->GetLocationInputString());
    if (!_script || _script->GetGameVariant() == -1)
        return;
    // A start is waiting for a player: this one is chosen at once.
    ValidateCloseDialog(kOkId);
    // Read before DetachDialog, so that the report below does not depend on what detaching leaves
    // in _listener.
    DialogListener* outside = _listener;
    DetachDialog();
    // Takes the OK branch as a real click would; the new entry is selected, so the waiting variant
    // is started. The listener outside then gets the same report.
    DialogButtonClicked(GetID(), kOkId, 0);
    if (outside)
        outside->DialogButtonClicked(GetID(), kOkId, 0);
    if (_homeCast)
        _homeCast->ForceDialogsDispose(false);
}

void PlayAsDialog::DeleteConfirmed()
{
    // The index was taken when the question was opened, so it is checked against the entries as
    // they are now.
    if (_entryToDelete < 0 || _entryToDelete >= static_cast<int>(_listBoxEntries.size()))
        return;
    const std::u16string name = _listBoxEntries[static_cast<size_t>(_entryToDelete)];
    _listBoxEntries.erase(_listBoxEntries.begin() + _entryToDelete);
    const int count = static_cast<int>(_listBoxEntries.size());
    if (_list) {
        // Deleting the last of five entries leaves count 4 with index 4 selected, which moves to
        // 3. With no entries left the index is not touched.
        if (count > 0 && _list->GetListBoxIndex() >= count)
            _list->SetListBoxIndex(count - 1);
        _list->SetListBoxScrollPos(std::max(0, count - _list->GetListBoxNumLines()));
    }
    if (NothingToChoose()) {
        ShowWelcome();
        SetInactive(kDeleteId, true);
        if (_framework)
            _framework->SetPlayerName(u"");
    }
    RefreshList();
    // Set before the next Animate, which would otherwise answer the deletion of the last player by
    // opening the enter-name dialog.
    _autoAddDone = true;
    if (_players) {
        // The list file can be edited by hand: a name the name input could not have produced
        // leaves the list, but never becomes a file name.
        const bool withFiles = PassesNameFilter(name);
        if (!withFiles)
            DebugVar2(0, u"A player whose name is not a plain name was deleted; no player files were removed");
        _players->DeletePlayer(name, withFiles);
    }
    if (_script)
        _script->DeletedPlayer(name);
    DeletedPlayer(name);
    CastMemberText* line = _script ? _script->GetPlayerLine() : nullptr;
    if (line && !line->GetText().empty() && _players && name == _players->GetCurrentPlayer())
        ShowWelcome();
}

void PlayAsDialog::DeletedPlayer(const std::u16string& name)
{
    CastMemberText* line = _script ? _script->GetPlayerLine() : nullptr;
    // Goes on only when the player line shows text or exactly one entry is left; otherwise derived
    // dialogs are not told through ScriptDeletedPlayer.
    if (!(line && !line->GetText().empty()) && _listBoxEntries.size() != 1)
        return;
    if (_players && name == _players->GetCurrentPlayer() && _script->UsesPlayerRatings()) {
        if (CastMemberText* rating = _script->GetRatingLine())
            rating->SetText(u"");
    }
    ScriptDeletedPlayer(name);
}

void PlayAsDialog::DialogItemSet(int dialogId, int itemId, int value, bool)
{
    if (dialogId != GetID() || !_list)
        return;
    if (itemId == kSliderId) {
        const int count = static_cast<int>(_listBoxEntries.size());
        const int visible = _list->GetListBoxNumLines();
        // The slider runs opposite to the scroll position: 100 is the top of the list and 0 its
        // end. With 20 entries, 8 visible lines and value 75 this gives 12 * 25 / 100 = 3.
        // Multiplying first keeps the integer division from losing the fraction.
        _list->SetListBoxScrollPos(count > visible ? (count - visible) * (100 - value) / 100 : 0);
        RefreshList();
        return;
    }
    if (itemId != kListId)
        return;
    if (NothingToChoose()) {
        OpenEnterName();
        return;
    }
    SetInactive(kDeleteId, false);
    const int index = _list->GetListBoxIndex();
    const unsigned now = Ticks::Now();
    // The difference is unsigned, so it stays right when the tick counter wraps. A second click on
    // the same entry goes through the Return key and so takes the same way as OK.
    if (index == _lastClicked && now - _lastClickTime <= kDoubleClickMs) {
        KeyDown(SDLK_RETURN, KMOD_NONE, 13, false);
        return;
    }
    _lastClicked = index;
    _lastClickTime = now;
}

// ---------------------------------------------------------------- closing and keys

bool PlayAsDialog::ValidateCloseDialog(int)
{
    // Refuses to close and runs the OK branch instead, which asks for a name. That branch does not
    // call back into this method, so there is no loop.
    if (NothingToChoose()) {
        DialogButtonClicked(GetID(), kOkId, 0);
        return false;
    }
    if (!_players || !_list)
        return true;
    // The selected entry itself: players added here are appended to the list, while the stored
    // order puts a hand-numbered list's new player elsewhere.
    const std::u16string name = _list->GetListBoxSelectedText();
    std::u16string rating = kNewPlayerRating;
    std::u16string location;
    EnterNameDialog* enterName = CurrentEnterName();
    // For a player just entered the location comes from the input field and the rating stays at
    // the starting value; for others the stored values are read and written back.
    const bool justAdded = enterName && enterName->GetTextInputString() == name;
    if (justAdded) {
        location = enterName->GetLocationInputString();
    } else {
        if (_script && _script->UsesPlayerRatings())
            rating = _players->GetPlayerRating(name);
        if (_script && _script->UsesPlayerLocations())
            location = _players->GetPlayerLocation(name);
    }
    if (_script && _script->UsesPlayerLocations())
        _players->AddLocation(name, location);
    if (_script && _script->UsesPlayerRatings())
        _players->AddRating(name, NumberConvert::TruncateToInt(static_cast<double>(MultiType(rating))));
    return true;
}

bool PlayAsDialog::DelKeyPressed()
{
    // Sent as a click on Delete, so the key gets the same sound and the same refusal when no
    // player is selected.
    DialogButtonClicked(GetID(), kDeleteId, 0);
    return true;
}

bool PlayAsDialog::ArrowKeyPressed(int key)
{
    const int count = static_cast<int>(_listBoxEntries.size());
    if (!_list || count == 0)
        return true;
    const int visible = _list->GetListBoxNumLines();
    int index = _list->GetListBoxIndex();
    if (key == SDLK_UP) {
        index = std::max(0, index - 1);
        _list->SetListBoxIndex(index);
        // With 20 entries and 8 visible lines the list scrolls up only once the index is below 12;
        // within the last eight entries just the selection moves.
        if (index < count - visible)
            _list->ListBoxScrollUp();
    } else if (key == SDLK_DOWN) {
        index = std::min(count - 1, index + 1);
        _list->SetListBoxIndex(index);
        // With 8 visible lines, moving to index 7 still fits on the first page and moving to 8
        // scrolls.
        if (index >= visible)
            _list->ListBoxScrollDown();
    } else {
        return true;
    }
    _lastClicked = index;
    RefreshList();
    return true;
}

// Opens the enter-name dialog by itself, at most once, when there are no players. It waits until
// fading is over and this is the cast's current dialog.
void PlayAsDialog::Animate(unsigned now)
{
    CastMemberDialogResizable::Animate(now);
    if (_autoAddDone || PlayerCount() > 0 || Fading())
        return;
    Cast* cast = GetCast();
    if (!cast || cast->GetDialog() != this)
        return;
    // Set before the click, so that later calls do not open a second dialog.
    _autoAddDone = true;
    DialogButtonClicked(GetID(), kOkId, 0);
}
