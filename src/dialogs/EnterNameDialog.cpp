/*
 * Builds a dialog that asks for a name, and in one type also for a location, and refuses to close
 * until the input passes its checks. The constructor lays out the items from the description, and
 * the closing check reads them back. A refusal writes its reason into the info line and starts a
 * timed state, whose handler later puts the resting text back. The description is kept by pointer
 * and read again on key presses, messages and closing, so it must outlive the dialog.
 */
#include "dialogs/EnterNameDialog.h"

#include "core/Format.h"
#include "core/Sound.h"
#include "core/StringUtils.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogServices.h"
#include "dialogs/ImeHandler.h"

EnterNameDialog::EnterNameDialog(ConfigFileEnterNameDialog* config, Cast* cast, int id,
                                 const std::u16string& initialName, const std::vector<std::u16string>& existingNames,
                                 DialogListener* listener, int type)
    : CastMemberDialogResizable(config, cast, id, nullptr, listener), _type(type), _existingNames(existingNames)
{
    SetupDialog(config, initialName);
    // The length hint shows only once a message has gone.
    if (_infoItem)
        _infoItem->SetText(u"");
}

EnterNameDialog::~EnterNameDialog() = default;

// Runs from the constructor once _type is set, since the type decides whether the location items
// are made. With a null description no items are added, and closing is then refused.
void EnterNameDialog::SetupDialog(ConfigFileEnterNameDialog* config, const std::u16string& initialName)
{
    SetName(u"EnterNameDialog");
    _config = config;
    _initialName = initialName;
    if (!config)
        return;
    ImeHandler* ime = DialogServices::Get().GetImeHandler();
    // With the words "Up to" and "letters" and a limit of 12, the hint reads "Up to 12 letters".
    _lengthHint = Fmt::Format(u"%s %d %s", config->_enter1, config->_inputLimit, config->_enter2);

    _nameInput = AddTextInput(initialName, config->_inputPos.x, config->_inputPos.y, config->_inputDim.width,
                              config->_inputDim.height, kInputId, config->_inputFont, config->_inputColor,
                              config->_inputBackColor, config->_inputLimit, true, 0);
    if (_nameInput)
        _nameInput->GetIme(ime);

    _promptItem = AddText(config->_bodyText, config->_bodyPos.x, config->_bodyPos.y, 0, config->_bodyColor,
                          config->_bodyFont, config->_bodyJustify, config->_bodyDim.width);
    if (_promptItem) {
        _promptItem->SetShadowDepth(config->_bodyShadowDepth);
        _promptItem->SetText(config->_bodyText);
    }

    _infoItem = AddText(_lengthHint, config->_infoPos.x, config->_infoPos.y, 0, config->_infoColor,
                        config->_infoFont, config->_infoJustify, config->_infoWidth);
    if (_infoItem) {
        _infoItem->SetShadowDepth(config->_infoShadowColor.GetA() != 0 ? 1 : 0);
        _infoItem->SetText(_lengthHint);
    }

    // For other types the location items are not created, so GetLocationInputString returns an
    // empty string.
    if (_type != kNameAndLocation)
        return;
    _locationLabel = AddText(config->_locationText, config->_locationPos.x, config->_locationPos.y, 0,
                             config->_locationColor, config->_locationFont, config->_locationJustify,
                             config->_locationDim.width);
    if (_locationLabel) {
        _locationLabel->SetShadowDepth(config->_locationShadowDepth);
        _locationLabel->SetText(config->_locationText);
    }
    // Both inputs carry kInputId, so the id cannot tell them apart; the code here uses the two
    // pointers instead.
    _locationInput = AddTextInput(u"", config->_locationInputPos.x, config->_locationInputPos.y,
                                  config->_locationInputDim.width, config->_locationInputDim.height, kInputId,
                                  config->_locationInputFont, config->_locationInputColor,
                                  config->_locationInputBackColor, config->_locationInputLimit, true, 0);
    if (_locationInput)
        _locationInput->GetIme(ime);
}

std::u16string EnterNameDialog::GetTextInputString()
{
    return _nameInput ? StringUtils::Trim(_nameInput->GetText()) : std::u16string();
}

void EnterNameDialog::SetTextInputString(const std::u16string& text)
{
    if (!_nameInput)
        return;
    _nameInput->SetText(text);
    _nameInput->SetDirty();
    RepaintAll(nullptr);
}

std::u16string EnterNameDialog::GetLocationInputString()
{
    return _locationInput ? StringUtils::Trim(_locationInput->GetText()) : std::u16string();
}

void EnterNameDialog::ResetName() { SetTextInputString(_initialName); }

void EnterNameDialog::SetUppercaseOnly(bool on)
{
    if (_nameInput)
        _nameInput->SetUppercaseOnly(on);
}

// Changes the closing check and the resting info text, but adds no items: the location input
// exists only if the constructor was given kNameAndLocation, and that type cannot close without
// it.
void EnterNameDialog::SetType(int type) { _type = type; }
int EnterNameDialog::GetType() { return _type; }

// The click sounds before the key is handled, so it does not depend on whether the key changes the
// text.
bool EnterNameDialog::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    if (_config && _config->_playClick)
        Sound::Play(u"AU_KEY_CLICK", nullptr, -1, 1);
    return CastMemberDialog::KeyDown(key, mod, unicode, alphanumeric);
}

// Works on its own copy and lowers only A to Z: "ANNA" becomes "anna", while an accented capital
// stays as it is.
std::u16string EnterNameDialog::FoldAscii(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

// The order of the checks decides which message shows: empty name, name in use, then missing
// location. The name is trimmed first, so blanks alone count as empty.
bool EnterNameDialog::ValidateCloseDialog(int)
{
    if (!_config)
        return false;
    const std::u16string name = GetTextInputString();
    if (name.empty()) {
        ShowMessage(_config->_cannotBeEmpty);
        return false;
    }
    // Comparing folded copies makes "Anna" clash with an existing "ANNA"; the existing names are
    // folded but not trimmed.
    const std::u16string folded = FoldAscii(name);
    for (const std::u16string& existing : _existingNames) {
        if (FoldAscii(existing) == folded) {
            ShowMessage(_config->_alreadyInUse);
            return false;
        }
    }
    if (_nameInput)
        _nameInput->ReleaseIme();
    if (_type == kNameAndLocation) {
        // The location is checked as typed: a blank counts as given.
        if (!_locationInput || _locationInput->GetText().empty()) {
            ShowMessage(ConfigFile::GetString(u"CannotBeEmpty2"));
            return false;
        }
        _locationInput->ReleaseIme();
    }
    return true;
}

void EnterNameDialog::SetInfo(const std::u16string& text)
{
    if (!_infoItem || !_config)
        return;
    _infoItem->SetTextProperties(text, _config->_infoFont, _config->_infoColor, 1);
    _infoItem->SetDirty();
    RepaintAll(nullptr);
}

// The text stays until DoState receives kRestoreInfoState, requested here with the delay
// kMessageMs.
void EnterNameDialog::ShowMessage(const std::u16string& text)
{
    SetInfo(text);
    ChangeState(kRestoreInfoState, kMessageMs);
}

void EnterNameDialog::DoState(int state)
{
    CastMemberDialogResizable::DoState(state);
    if (state != kRestoreInfoState)
        return;
    // The location type goes back to a blank line instead of the length hint, which covers only
    // the name's limit.
    SetInfo(_type == kNameAndLocation ? std::u16string(u" ") : _lengthHint);
    ChangeState(1);
}
