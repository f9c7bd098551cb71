#pragma once
// The game's choose-player dialog: the framework's, with its list's arrows drawn over their
// colour key, the delete control hidden while the list is empty or holds one player, and the
// Del key refused while fewer than two players are listed (the last player stays).
#include "dialogs/PlayAsDialog.h"

class CZVPlayAsDialog : public PlayAsDialog {
public:
    CZVPlayAsDialog(PlayerList* players, ConfigFilePlayAsDialog* config, DialogScript* script, Cast* cast, int id,
                    DialogAttributes* look, DialogServices* framework, DialogListener* listener);
    ~CZVPlayAsDialog() override;

    void Init(ConfigFile* config, const std::u16string& section) override;
    using PlayAsDialog::DialogItemSet;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;
    bool DelKeyPressed() override;

    int GetPlayerCount() const;

private:
    void ShowDelete(bool show);

    PlayerList* _playerList; // not owned
};
