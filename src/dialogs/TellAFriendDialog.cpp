/*
 * Builds a form with two address inputs, a body text and two labels from a description object,
 * then checks what was typed. The constructor runs SetupDialog, which creates the items and keeps
 * their pointers for the other methods. CheckEMail reads both inputs through GetFrom and GetTo,
 * tests them with IsAddress and lets ShowNotValid mark the label of a bad one.
 */
#include "dialogs/TellAFriendDialog.h"

#include "core/StringUtils.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/DialogItem.h"

TellAFriendDialog::TellAFriendDialog(ConfigFileTellAFriendDialog* config, Cast* cast, int id,
                                     DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, nullptr, listener)
{
    // During construction a virtual call reaches this class's own version, so an override in a
    // derived class does not run here.
    SetupDialog(config);
}

void TellAFriendDialog::SetupDialog(ConfigFileTellAFriendDialog* config)
{
    SetName(u"TellAFriendDialog");
    _config = config;
    // Without a description no item is made and the pointers stay null, which is why the getters
    // and ShowNotValid test them.
    if (!config)
        return;
    // Any printable character may be typed: addresses need "@" and ".".
    auto input = [this](const ConfigFileTellAFriendDialog::Input& in, int id) {
        return AddTextInput(u"", in.pos.x, in.pos.y, in.dim.width, in.dim.height, id, in.font, in.color, in.backColor,
                            in.limit, false, 0);
    };
    _fromInput = input(config->_fromInput, kFromInputId);
    _toInput = input(config->_toInput, kToInputId);

    const ConfigFileTellAFriendDialog::Body& body = config->_bodyText;
    _bodyText = AddText(u"", body.pos.x, body.pos.y, 0, body.color, body.font, body.justify, body.dim.width);
    if (_bodyText) {
        _bodyText->SetShadowDepth(body.shadowDepth);
        _bodyText->SetText(config->_title);
    }
    // Both labels take their shadow from the first label's colour: alpha 0 gives depth 0, any
    // higher alpha depth 1.
    const int labelShadow = config->_fromLabel.shadowColor.GetA() > 0 ? 1 : 0;
    auto label = [&](const ConfigFileTellAFriendDialog::Label& l, const std::u16string& text) {
        DialogItem* item = AddText(u"", l.pos.x, l.pos.y, 0, l.color, l.font, config->_labelJustify, l.width);
        if (item) {
            item->SetShadowDepth(labelShadow);
            item->SetText(text);
        }
        return item;
    };
    _fromLabel = label(config->_fromLabel, config->_from);
    _toLabel = label(config->_toLabel, config->_to);
}

std::u16string TellAFriendDialog::GetFrom()
{
    return _fromInput ? StringUtils::Trim(_fromInput->GetText()) : std::u16string();
}

std::u16string TellAFriendDialog::GetTo() { return _toInput ? StringUtils::Trim(_toInput->GetText()) : std::u16string(); }

bool TellAFriendDialog::IsAddress(const std::u16string& raw)
{
    const std::u16string address = StringUtils::Trim(raw);
    if (address.empty() || address.size() > kMaxAddressLength)
        return false;
    for (char16_t c : address) {
        if (c < 0x21 || c == 0x7F || c == u',' || c == u';')
            return false;
    }
    return address.find(u'@', 1) != std::u16string::npos && address.find(u'.') != std::u16string::npos;
}

void TellAFriendDialog::ShowNotValid(DialogItem* label)
{
    if (!label || !_config)
        return;
    label->SetText(_config->_notValid);
    label->SetDirty();
    RepaintAll(nullptr);
}

bool TellAFriendDialog::CheckEMail()
{
    // Both results are computed before either is tested, so two bad addresses mark both labels in
    // one call.
    const bool from = IsAddress(GetFrom());
    const bool to = IsAddress(GetTo());
    if (!from)
        ShowNotValid(_fromLabel);
    if (!to)
        ShowNotValid(_toLabel);
    return from && to;
}
