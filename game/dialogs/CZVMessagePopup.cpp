/*
 * Adds the selection sound to a resizable dialog: a button click plays it first and then takes the
 * base class's usual path with its arguments unchanged.
 */
#include "game/dialogs/CZVMessagePopup.h"

#include "game/flow/GameSounds.h"

CZVMessagePopup::CZVMessagePopup(ConfigFile* config, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, nullptr, listener)
{
    SetName(u"CZVMessagePopup");
}

CZVMessagePopup::~CZVMessagePopup() = default;

void CZVMessagePopup::DialogButtonClicked(int dialogId, int controlId, int value)
{
    GameSounds::Play(u"AU_DIALOG_SELECT");
    CastMemberDialogResizable::DialogButtonClicked(dialogId, controlId, value);
}
