/*
 * Shows the result of a round and turns a button click into the owner screen's next state. The
 * type given at construction decides which buttons are tried, and later, with the button and the
 * screen shown, selects a row of a fixed table. That row holds the state and the delay passed to
 * the owner; a combination without a row leaves the owner alone.
 */
#include "game/dialogs/EndMatchDialog.h"

#include "core/Channel.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/screens/CMZelmyScreen.h"

namespace {
constexpr int kCentreX = 475;
constexpr int kCentreY = 300;
constexpr int kLeadOnMs = 500;

// A button of the description added as the control; false when the section describes none.
bool AddControl(EndMatchDialog* dialog, ControlButton& button, ConfigFile* config, const char16_t* section, int id)
{
    // Loaded before it is added, so a control without a description never reaches the dialog.
    if (!config || !button.Load(config, section))
        return false;
    button.AddTo(dialog, id, button.GetExitCode());
    return true;
}
} // namespace

EndMatchDialog::EndMatchDialog(int type, CMZelmyScreen* owner, ConfigFile* config, Cast* cast, int id,
                               DialogAttributes* look, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _config(config), _owner(owner), _type(type)
{
    SetName(u"EndMatchDialog");
    AddControl(this, _okButton, config, u"okbutton", kOk);
    if (type == 6) {
        _third = std::make_unique<ControlButton>();
        // Dropped when its section is missing, so a set pointer means the button is on the dialog.
        if (!AddControl(this, *_third, config, u"nextbutton", kNext))
            _third.reset();
    } else if (type == 2) {
        _second = std::make_unique<ControlButton>();
        if (!AddControl(this, *_second, config, u"cancelbutton", kCancel))
            _second.reset();
    }
}

EndMatchDialog::~EndMatchDialog() = default;

void EndMatchDialog::Show(int standardButtons, int autoCloseMs, int x, int y, bool child)
{
    SetFadeInTime(kFadeInMs);
    CastMemberDialogResizable::Show(standardButtons, autoCloseMs, x, y, child);
    // Placed after the base call, so the x and y passed in do not decide where the dialog ends up.
    Center();
}

// A 400x200 dialog goes to (475 - 200, 300 - 100) = (275, 200).
void EndMatchDialog::Center() { Move(kCentreX - GetW() / 2, kCentreY - GetH() / 2, true); }

int EndMatchDialog::NextState(int control, int type, int screenType, int* delay)
{
    struct Lead {
        int control, type, screenType, state, delay;
    };
    static const Lead kLeads[] = {
        {kOk, 1, GameScriptLink::kSearchScreen, 12, 1},
        {kOk, 2, GameScriptLink::kSearchScreen, 11, kLeadOnMs},
        {kOk, 3, GameScriptLink::kMatchFlyerScreen, 9, kLeadOnMs},
        {kOk, 4, GameScriptLink::kMatchFlyerScreen, 10, kLeadOnMs},
        {kOk, 5, GameScriptLink::kUnshredFlyerScreen, 10, kLeadOnMs},
        {kOk, 6, GameScriptLink::kUnshredFlyerScreen, 9, kLeadOnMs},
        {kCancel, 2, GameScriptLink::kSearchScreen, 15, kLeadOnMs},
        {kNext, 6, GameScriptLink::kUnshredFlyerScreen, 11, kLeadOnMs},
    };
    for (const Lead& lead : kLeads) {
        // All three must match: cancel on a lost search gives state 15 after 500 ms, but the same
        // click with another screen showing gives -1 and leaves the delay untouched.
        if (lead.control == control && lead.type == type && lead.screenType == screenType) {
            if (delay)
                *delay = lead.delay;
            return lead.state;
        }
    }
    return -1;
}

void EndMatchDialog::DialogButtonClicked(int dialogId, int itemId, int button)
{
    CastMemberDialogResizable::DialogButtonClicked(dialogId, itemId, button);
    // Stopping comes before the selection sound, which would otherwise be cut off too.
    Channel::StopAll();
    GameSounds::Play(u"AU_DIALOG_SELECT");
    // Clicks from other dialogs get this far, sound included, but move no state.
    if (dialogId != GetID() || !_owner)
        return;
    GameScriptLink* script = _owner->GetScript();
    // Without a script the type is kNoScreen, which has no row in the table, so the click leads
    // nowhere.
    const int screenType = script ? script->GetCurrentScreenType() : GameScriptLink::kNoScreen;
    int delay = 1;
    const int state = NextState(itemId, _type, screenType, &delay);
    if (state < 0)
        return;
    // A won search moves on once, however often OK is pressed.
    if (state == 12 && _owner->GetState() == 12)
        return;
    _owner->ChangeState(state, delay);
}
