#pragma once
// The result dialog at the end of a search or a mini-game: a resizable dialog from its
// description's section "dialog" with an OK button ("okbutton") and, for a lost search, a
// cancel button ("cancelbutton") or, for a lost unshred round, a next button ("nextbutton").
// It decides nothing: a button stops the sounds, plays the selection sound and moves its owner
// screen to the state that goes on, by the button, its type and the screen shown.
//
// Types: 1 search won, 2 search lost, 3 match won, 4 match lost, 5 unshred won, 6 unshred lost.
#include <memory>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"

class CMZelmyScreen;

class EndMatchDialog : public CastMemberDialogResizable {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kNext = 3;
    static constexpr int kFadeInMs = 200;

    EndMatchDialog(int type, CMZelmyScreen* owner, ConfigFile* config, Cast* cast, int id, DialogAttributes* look,
                   DialogListener* listener);
    ~EndMatchDialog() override;

    // Fades in over 200 ms, centred on (475, 300).
    void Show(int standardButtons, int autoCloseMs, int x, int y, bool child) override;
    using CastMemberDialogResizable::Show;
    void Center() override;
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

    int GetType() const { return _type; }
    CMZelmyScreen* GetOwner() const { return _owner; }
    // The owner's state that the button leads to, and its delay; -1 when it leads nowhere.
    static int NextState(int control, int type, int screenType, int* delay);

private:
    ConfigFile* _config; // not owned
    // The buttons' pictures live here as long as the dialog shows them.
    ControlButton _okButton;
    std::unique_ptr<ControlButton> _second;
    std::unique_ptr<ControlButton> _third;
    CMZelmyScreen* _owner; // not owned
    int _type;
};
