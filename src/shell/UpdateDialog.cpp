#include "shell/UpdateDialog.h"

#include "core/ConfigFile.h"
#include "graphics/Font.h"

UpdateDialog::UpdateDialog(ConfigFile* menu, Cast* cast, int id, DialogListener* listener,
                           const std::u16string& message)
    : CastMemberDialogResizable(menu, cast, id, nullptr, listener), _message(message) {
    // Lines of the server's text other than its own breaks would not lay out.
    for (char16_t& c : _message) {
        if (c != u'\n' && (c < 0x20 || c == 0x7F)) c = u' ';
    }
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::LoadConfigOptions(ConfigFile* config, const std::u16string& section) {
    CastMemberDialogResizable::LoadConfigOptions(config, section);
    // The shared "dialog" section is read first; the named one last decides.
    if (!config || section == u"dialog") return;
    _text = _message;
    _fontColor = config->ValueAsColor(u"update", u"textcolor", Color(0, 0, 0, 255));
    if (Font* font = config->GetFont(u"update")) {
        // The dialog owns its font unless it is a registered one.
        if (font != _font) ConfigFile::SafeFontDelete(_font);
        _font = font;
    }
}
