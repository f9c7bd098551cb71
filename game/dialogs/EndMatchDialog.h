#pragma once
// The result dialog at the end of a search or a mini-game round: a resizable dialog with an OK
// button and, for two results, a second one. It decides nothing itself: a press stops the
// sounds, plays the selection sound and moves its owner screen to the state that goes on.
//
//   type  shown by                          buttons (control number)
//   1     search screen, every item found   OK (1)
//   2     search screen, time out           OK (1), cancel (2)
//   3     match the flyer won               OK (1)
//   4     match the flyer lost              OK (1)
//   5     unshred the flyer won             OK (1)
//   6     unshred the flyer lost            OK (1), next (3)
#include <memory>

#include "dialogs/CastMemberDialogResizable.h"

class CMZelmyScreen;
class ControlButton;

class EndMatchDialog : public CastMemberDialogResizable {
public:
    enum Type {
        kSearchWon = 1,
        kSearchLost = 2,
        kMatchWon = 3,
        kMatchLost = 4,
        kUnshredWon = 5,
        kUnshredLost = 6,
    };
    enum ControlId { kOk = 1, kCancel = 2, kNext = 3 };
    static constexpr int kOpenMs = 200;
    static constexpr int kCentreX = 475;
    static constexpr int kCentreY = 300;
    static constexpr int kContinueDelayMs = 500;

    EndMatchDialog(int type, CMZelmyScreen* owner, ConfigFile* config, Cast* cast, int id, DialogAttributes* look,
                   DialogListener* listener);
    ~EndMatchDialog() override;

    using CastMemberDialogImage::Show;
    // Opens over 200 ms, centred on (475, 300): the middle of the screen right of the left panel.
    void Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int fadeMs) override;
    void Center() override;
    void DialogButtonClicked(int dialogId, int controlId, int value) override;

    int GetType() const { return _type; }
    CMZelmyScreen* GetOwner() const { return _owner; }
    // The owner is going away: the dialog no longer moves it.
    void ForgetOwner() { _owner = nullptr; }

private:
    // The control section's button as the control, when the section describes one.
    std::unique_ptr<ControlButton> AddButton(const char16_t* section, int control);

    ConfigFile* _config; // not owned
    std::unique_ptr<ControlButton> _okButton;
    std::unique_ptr<ControlButton> _cancelButton;
    std::unique_ptr<ControlButton> _nextButton;
    CMZelmyScreen* _owner; // not owned
    int _type;
};
