#include "game/dialogs/EndMatchDialog.h"

#include "core/Channel.h"
#include "dialogs/ControlButton.h"
#include "game/flow/GameScriptLink.h"
#include "game/flow/GameSounds.h"
#include "game/screens/CMZelmyScreen.h"

namespace {

// The owner's next state for a press: control, dialog type and the screen type it needs.
struct Reaction {
    int control;
    int type;
    int screen;
    int state;
    int delay; // 0: at once
};

constexpr int kLater = EndMatchDialog::kContinueDelayMs;
constexpr Reaction kReactions[] = {
    {EndMatchDialog::kOk, EndMatchDialog::kSearchWon, GameScriptLink::kSearchScreen, 12, 0},
    {EndMatchDialog::kOk, EndMatchDialog::kSearchLost, GameScriptLink::kSearchScreen, 11, kLater},
    {EndMatchDialog::kOk, EndMatchDialog::kMatchWon, GameScriptLink::kMatchFlyerScreen, 9, kLater},
    {EndMatchDialog::kOk, EndMatchDialog::kMatchLost, GameScriptLink::kMatchFlyerScreen, 10, kLater},
    {EndMatchDialog::kOk, EndMatchDialog::kUnshredWon, GameScriptLink::kUnshredFlyerScreen, 10, kLater},
    {EndMatchDialog::kOk, EndMatchDialog::kUnshredLost, GameScriptLink::kUnshredFlyerScreen, 9, kLater},
    {EndMatchDialog::kCancel, EndMatchDialog::kSearchLost, GameScriptLink::kSearchScreen, 15, kLater},
    {EndMatchDialog::kNext, EndMatchDialog::kUnshredLost, GameScriptLink::kUnshredFlyerScreen, 11, kLater},
};

} // namespace

EndMatchDialog::EndMatchDialog(int type, CMZelmyScreen* owner, ConfigFile* config, Cast* cast, int id,
                               DialogAttributes* look, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, look, listener), _config(config), _owner(owner), _type(type)
{
    SetName(u"EndMatchDialog");
    _okButton = AddButton(u"okbutton", kOk);
    if (!_okButton)
        DebugVar2(-1, u"EndMatchDialog of type %d: no \"okbutton\" in its description", type);
    if (type == kUnshredLost)
        _nextButton = AddButton(u"nextbutton", kNext);
    if (type == kSearchLost)
        _cancelButton = AddButton(u"cancelbutton", kCancel);
}

EndMatchDialog::~EndMatchDialog()
{
    // The items show the buttons' pictures, which the buttons own: the items go first.
    _textItems.clear();
    CastMemberDialog::Clear();
}

std::unique_ptr<ControlButton> EndMatchDialog::AddButton(const char16_t* section, int control)
{
    if (!_config)
        return nullptr;
    auto button = std::make_unique<ControlButton>();
    if (!button->Load(_config, section))
        return nullptr;
    button->AddTo(this, control, button->GetExitCode());
    return button;
}

void EndMatchDialog::Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int)
{
    SetFadeInTime(kOpenMs);
    CastMemberDialogResizable::Show(standardButtons, autoCloseMs, x, y, child, kOpenMs);
    Center();
}

void EndMatchDialog::Center() { Move(kCentreX - GetW() / 2, kCentreY - GetH() / 2, true); }

void EndMatchDialog::DialogButtonClicked(int dialogId, int controlId, int)
{
    Channel::StopAll();
    GameSounds::Play(u"AU_DIALOG_SELECT");
    if (dialogId != GetID() || !_owner)
        return;
    GameScriptLink* script = _owner->GetScript();
    const int screen = script ? script->GetCurrentScreenType() : GameScriptLink::kNoScreen;
    for (const Reaction& r : kReactions) {
        if (r.control != controlId || r.type != _type || r.screen != screen)
            continue;
        if (r.delay == 0) {
            if (_owner->GetState() != r.state)
                _owner->ChangeState(r.state);
        } else {
            _owner->ChangeState(r.state, r.delay);
        }
        return;
    }
}
