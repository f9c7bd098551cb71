#include "shell/UpdateDialog.h"

#include <SDL/SDL_ttf.h>

#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "graphics/Font.h"

namespace {

// The text between the first open tag and the close tag after it; false when the pair is not there.
bool Narrow(std::u16string& line, const std::u16string& open, const std::u16string& close) {
    const size_t start = line.find(open);
    if (start == std::u16string::npos) return false;
    const size_t end = line.find(close, start + open.size());
    if (end == std::u16string::npos) return false;
    line = line.substr(start + open.size(), end - start - open.size());
    return true;
}

void SetStyle(Font* font, int style) {
    if (font && font->GetTTF()) TTF_SetFontStyle(font->GetTTF(), style);
}

int StyleOf(Font* font) { return font && font->GetTTF() ? TTF_GetFontStyle(font->GetTTF()) : TTF_STYLE_NORMAL; }

} // namespace

UpdateDialog::UpdateDialog(ConfigFile* menu, Cast* cast, int id, DialogListener* listener,
                           const std::u16string& message)
    : CastMemberDialogResizable(menu, cast, id, nullptr, listener) {
    // Lines of the server's text other than its own breaks would not lay out.
    std::u16string text = message;
    for (char16_t& c : text) {
        if (c != u'\n' && (c < 0x20 || c == 0x7F)) c = u' ';
    }
    size_t from = 0;
    for (;;) {
        const size_t br = text.find(u"<BR>", from);
        std::u16string line = text.substr(from, br == std::u16string::npos ? std::u16string::npos : br - from);
        Line shown;
        shown.header = Narrow(line, u"<H>", u"</H>");
        // Each style replaces the one before, as in the dialogs' markup.
        if (Narrow(line, u"<B>", u"</B>")) shown.style = TTF_STYLE_BOLD;
        if (Narrow(line, u"<U>", u"</U>")) shown.style = TTF_STYLE_UNDERLINE;
        if (Narrow(line, u"<I>", u"</I>")) shown.style = TTF_STYLE_ITALIC;
        if (!_lines.empty()) _message += u'\n';
        shown.start = _message.size();
        _message += line;
        shown.end = _message.size();
        _lines.push_back(shown);
        if (br == std::u16string::npos) break;
        from = br + 4;
    }
}

UpdateDialog::~UpdateDialog() {
    if (_headerFont != _font) ConfigFile::SafeFontDelete(_headerFont);
}

void UpdateDialog::LoadConfigOptions(ConfigFile* config, const std::u16string& section) {
    CastMemberDialogResizable::LoadConfigOptions(config, section);
    // The shared "dialog" section is read first; the named one last decides.
    if (!config || section == u"dialog") return;
    _text = _message;
    _fontColor = config->ValueAsColor(u"update", u"textcolor", Color(0, 0, 0, 255));
    _textShadow = config->ValueAsPoint(u"update", u"textshadow", FrPoint(0, 0));
    if (Font* font = config->GetFont(u"update")) {
        // The dialog owns its fonts unless they are registered ones.
        if (font != _font) ConfigFile::SafeFontDelete(_font);
        _font = font;
        // Its own second font: the styles of the text lines leave the header lines alone.
        if (_headerFont != _font) ConfigFile::SafeFontDelete(_headerFont);
        _headerFont = config->GetFont(u"update");
    }
}

int UpdateDialog::AddTextBlock(int x, int y, int width) {
    Font* font = TextFont();
    if (_text.empty() || !font) return CastMemberDialogResizable::AddTextBlock(x, y, width);
    const std::vector<DialogItem*> old = _textItems;
    _textItems.clear();
    for (DialogItem* item : old) RemoveElementFromItems(item);
    Font* header = _headerFont ? _headerFont : font;
    const int fontStyle = StyleOf(font);
    // The layout wraps the body text in place (a blank becomes a line break) and may cut it: the
    // positions of the message's lines still hold.
    std::vector<std::u16string> lines = Font::SplitLines(_text);
    if (lines.size() > static_cast<size_t>(std::max(0, _maxLines) + 1))
        lines.resize(static_cast<size_t>(std::max(0, _maxLines) + 1));
    size_t at = 0;
    size_t source = 0;
    for (const std::u16string& line : lines) {
        while (source + 1 < _lines.size() && at >= _lines[source + 1].start) ++source;
        const Line& from = _lines.empty() ? Line() : _lines[source];
        Font* used = from.header ? header : font;
        // The marks style the text font only (the header font keeps its own look); a line
        // without one has the font's own style.
        SetStyle(font, from.header || from.style == 0 ? fontStyle : from.style);
        DialogItem* item = AddText(line, x, y, 0, _fontColor, used, _justification, width);
        if (item) {
            item->SetShadowDepth(_shadowDepth);
            item->SetColor2(_textShadowCol);
            item->SetText(line.empty() ? std::u16string(u" ") : line);
            _textItems.push_back(item);
        }
        y += used->IsOpen() ? used->TextDim(line).height : 0;
        at += line.size() + 1;
    }
    SetStyle(font, fontStyle);
    return y;
}
