#pragma once
// The choose-player dialog of the main menu: the stored players in a list (headed by an entry
// that adds a player when the description has no Add button), OK, Cancel, Add, Delete, scroll
// arrows and an optional slider. Adding opens the enter-name dialog, deleting asks first;
// the choice goes to the application script, which replays a start pressed before a player
// was chosen. The game derives its own choose-player dialog from it.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CastMemberDialogResizable.h"

class ConfigFilePlayAsDialog;
class ControlSlider;
class DialogScript;
class DialogServices;
class EnterNameDialog;
class PlayerList;

class PlayAsDialog : public CastMemberDialogResizable {
public:
    // Item ids.
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kUpId = 3;
    static constexpr int kDownId = 4;
    static constexpr int kListId = 5;
    static constexpr int kSliderId = 50;
    static constexpr int kAddId = 51;
    static constexpr int kDeleteId = 100;
    // The dialogs it opens.
    static constexpr int kEnterNameDialogId = 2;
    static constexpr int kDeleteDialogId = 3;
    // A second click on the same name within this confirms it (SDL ticks).
    static constexpr unsigned kDoubleClickMs = 500;

    PlayAsDialog(PlayerList* players, ConfigFilePlayAsDialog* config, DialogScript* script, Cast* cast, int id,
                 DialogAttributes* look, DialogServices* framework, DialogListener* listener);
    ~PlayAsDialog() override;

    void Animate(unsigned now) override;
    bool ValidateCloseDialog(int id) override;
    bool DelKeyPressed() override;
    bool ArrowKeyPressed(int key) override;
    using CastMemberDialogResizable::DialogItemSet;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;

    // After a player was deleted.
    virtual void DeletedPlayer(const std::u16string& name);
    virtual bool PlayerIsSelected();
    // For derived dialogs: told of a deletion by DeletedPlayer.
    virtual void ScriptDeletedPlayer(const std::u16string& name);
    // Handed to every enter-name dialog opened later.
    virtual void SetUppercaseOnly(bool on);
    // The list's entries, the first one included when it stands for adding a player.
    virtual std::vector<std::u16string> GetNameList();

    bool HasAddButton() const { return _hasAddButton; }
    DialogItem* GetListItem() const { return _list; }
    DialogItem* GetDeleteItem() const { return _deleteItem; }
    bool AutoAddDone() const { return _autoAddDone; }

    // A name that the name input could have produced: only such names reach a file name.
    static bool PassesNameFilter(const std::u16string& name);

private:
    // The list's first entry stands for adding a player.
    bool ClickHereHeads() const { return !_hasAddButton; }
    // Nothing to choose: no entries, or the adding entry selected.
    bool NothingToChoose();
    int PlayerCount();
    void OpenEnterName();
    void OpenDelete();
    void EnterNameClosed(int itemId, int button);
    void DeleteConfirmed();
    // The entries changed: the list takes them and the arrows follow the scroll position.
    void RefreshList();
    void ShowWelcome();
    EnterNameDialog* CurrentEnterName();

    PlayerList* _players = nullptr;            // not owned
    ConfigFilePlayAsDialog* _config = nullptr; // not owned
    DialogScript* _script = nullptr;           // not owned
    DialogServices* _framework = nullptr;      // not owned
    Cast* _homeCast = nullptr;                 // where it opens its dialogs
    bool _hasAddButton = false;
    DialogItem* _deleteItem = nullptr; // the dialog's
    DialogItem* _list = nullptr;       // the dialog's
    std::unique_ptr<ControlSlider> _slider;
    int _entryToDelete = -1;
    int _lastClicked = -1;
    unsigned _lastClickTime = 0;
    bool _autoAddDone = false;
    bool _uppercaseNames = false;
};
