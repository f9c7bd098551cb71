#pragma once
// The update and promotion dialogs of the menu: a resizable dialog of "cfg/menu.cfg" whose body
// text is the update server's message, in the menu's [update] fonts and "textcolor", and whose
// frame is sized to that message like any body text of its description.
//
// The message may carry the dialogs' small markup: lines separated by "<BR>", a line inside
// "<H>" and "</H>" in the header font (the second [update] font), "<B>", "<U>" and "<I>" pairs
// for a line in bold, underlined or italic. Long lines are wrapped like any body text.
#include <string>
#include <vector>

#include "core/FrPoint.h"
#include "dialogs/CastMemberDialogResizable.h"

class UpdateDialog : public CastMemberDialogResizable {
public:
    UpdateDialog(ConfigFile* menu, Cast* cast, int id, DialogListener* listener, const std::u16string& message);
    ~UpdateDialog() override;

    // The named section's options, then the message and the [update] text look in place of
    // the section's own text.
    void LoadConfigOptions(ConfigFile* config, const std::u16string& section) override;
    // The body lines, each in the font and style of the message line it comes from.
    int AddTextBlock(int x, int y, int width) override;

    Font* GetHeaderFont() const { return _headerFont; }
    // [update] "textshadow": read with the look; the markup's lines take the description's
    // shadow depth and colour, so it does not move them.
    const FrPoint& GetTextShadow() const { return _textShadow; }

private:
    // One line of the message: where its text lies in the body text and how it is shown.
    struct Line {
        size_t start = 0, end = 0;
        bool header = false;
        int style = 0; // TrueType style of a "<B>", "<U>" or "<I>" line; 0 for none
    };

    std::u16string _message; // the body text: the message without its markup
    std::vector<Line> _lines;
    Font* _headerFont = nullptr; // owned unless registered
    FrPoint _textShadow{0, 0};
};
