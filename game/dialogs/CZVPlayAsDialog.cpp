/*
 * Adapts the framework's choose-player dialog by wrapping its handlers with sounds, arrow
 * transparency and control of the delete item. The base class does the real work on the players,
 * while this class keeps its own pointer to the same player list just to count them. Clicks, list
 * selections and the Del key each pass through here on their way to the base.
 */
#include "game/dialogs/CZVPlayAsDialog.h"

#include "dialogs/DialogItem.h"
#include "dialogs/PlayerList.h"
#include "game/flow/GameSounds.h"
#include "graphics/Image.h"

CZVPlayAsDialog::CZVPlayAsDialog(PlayerList* players, ConfigFilePlayAsDialog* config, DialogScript* script,
                                 Cast* cast, int id, DialogAttributes* look, DialogServices* framework,
                                 DialogListener* listener)
    : PlayAsDialog(players, config, script, cast, id, look, framework, listener), _playerList(players)
{
    SetName(u"CZVPlayAsDialog");
}

CZVPlayAsDialog::~CZVPlayAsDialog() = default;

int CZVPlayAsDialog::GetPlayerCount() const
{
    return _playerList ? static_cast<int>(_playerList->GetSortedPlayers().size()) : 0;
}

void CZVPlayAsDialog::ShowDelete(bool show)
{
    // The item may be absent from the dialog's description; then there is nothing to show or hide.
    if (DialogItem* del = GetItemByID(kDeleteId)) {
        del->SetVisible(show);
        del->SetDirty();
        RepaintAll(nullptr);
    }
}

void CZVPlayAsDialog::Init(ConfigFile* config, const std::u16string& section)
{
    PlayAsDialog::Init(config, section);
    for (int id : {kUpId, kDownId})
        if (DialogItem* arrow = GetItemByID(id))
            if (Image* image = arrow->GetImage())
                image->UseTransparency(true, false);
    if (GetPlayerCount() == 0)
        ShowDelete(false);
}

void CZVPlayAsDialog::DialogButtonClicked(int dialogId, int itemId, int button)
{
    // The base handles the click first, so the count below already reflects a player it has added
    // or removed.
    PlayAsDialog::DialogButtonClicked(dialogId, itemId, button);
    // Item ids are compared only for this dialog's own clicks, as another dialog may use the same
    // numbers.
    const bool ownArrowsOrDelete =
        dialogId == GetID() && (itemId == kUpId || itemId == kDownId || itemId == kDeleteId);
    if (ownArrowsOrDelete || dialogId == kEnterNameDialogId || dialogId == kDeleteDialogId)
        ShowDelete(GetPlayerCount() != 1); // the last player stays
}

void CZVPlayAsDialog::DialogItemSet(int dialogId, int itemId, int value, bool state)
{
    if (dialogId == GetID() && itemId == kListId)
        GameSounds::Play(u"AU_DIALOG_SELECT");
    PlayAsDialog::DialogItemSet(dialogId, itemId, value, state);
}

bool CZVPlayAsDialog::DelKeyPressed()
{
    DialogItem* list = GetListItem();
    // A negative index means no row is selected. The key is then reported as handled, but neither
    // the sound nor the base's deletion follows.
    if (!list || list->GetListBoxIndex() < 0 || GetPlayerCount() < 2)
        return true;
    GameSounds::Play(u"AU_DIALOG_SELECT");
    return PlayAsDialog::DelKeyPressed();
}
