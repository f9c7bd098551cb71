/*
 * Builds the high-score dialog from the layout kept by the scores object and fills its table with
 * one text item per cell. The constructor loads the pictures and fonts, places the title and
 * buttons and ends with DrawTable; ClearScores empties the data and calls DrawTable again. The
 * table's items are remembered in _rows, so a redraw takes out just those and leaves the title and
 * buttons alone. With null scores the constructor stops early, and the dialog has no picture,
 * title or rows.
 */
#include "game/scores/TheHighScoresDialog.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/Format.h"
#include "core/StringUtils.h"
#include "dialogs/DialogItem.h"
#include "game/scores/TheHighScoresConfigFile.h"
#include "core/AppServices.h"
#include "graphics/Font.h"
#include "graphics/Image.h"

namespace {

constexpr const char16_t* kSection = u"highscores";
constexpr int kLeft = 1;
constexpr int kCentre = 2;
constexpr int kRight = 3;

// A font object whose font did not open counts as missing, the same as null.
bool Usable(Font* font) { return font && font->IsOpen(); }

} // namespace

TheHighScoresDialog::TheHighScoresDialog(TheHighScoresConfigFile* scores, Cast* cast, int id, DialogAttributes* look,
                                         DialogListener* listener, int mode)
    : CastMemberDialogImage(cast, id, look, listener), _scores(scores), _mode(mode)
{
    SetName(u"TheHighScoresDialog");
    if (!_scores)
        return;
    ConfigFile* layoutFile = _scores->GetLayoutFile();
    const TheHighScoresConfigFile::Layout& layout = _scores->GetLayout();
    if (layoutFile) {
        _back.reset(layoutFile->NewImage(kSection, u"backimg", true, 1, 1));
        _clear.reset(layoutFile->NewImage(kSection, u"clearimg", true, 1, 1));
        _close.reset(layoutFile->NewImage(kSection, u"closeimg", true, 1, 1));
        _titleFont = layoutFile->GetFont(u"highscorestitle");
        _tableFont = layoutFile->GetFont(u"highscores");
    }
    if (_back)
        InitBackground(_back.get(), false);
    else
        DebugVar2(-1, u"TheHighScoresDialog: no background picture \"backimg\"");
    // The title is centred between its x and the same margin on the right of the picture.
    const int titleWidth = _back ? std::max(0, _back->GetW() - 2 * static_cast<int>(layout.titlePos.x)) : 0;
    // A picture 400 wide with the title at x 50 gives a width of 300 to centre in. With no
    // picture, or a margin that uses up its whole width, the width is 0 and the title starts at
    // its x instead.
    AddText(u"High Scores", layout.titlePos.x, layout.titlePos.y, 0, layout.scoreColor,
            Usable(_titleFont) ? _titleFont : TableFont(), titleWidth > 0 ? kCentre : kLeft, titleWidth);
    // Both buttons report and leave the closing to their codes: clear stays open, close closes.
    if (_clear)
        InitButton(_clear.get(), layout.clearPos, kClearButton, 0);
    if (_close)
        InitButton(_close.get(), layout.closePos, kCloseButton, 3);
    InitFade(kFadeMs, kFadeMs, 255);
    DrawTable();
    AllowDragging(true);
}

TheHighScoresDialog::~TheHighScoresDialog()
{
    // The items show the fonts and pictures: they go first.
    _rows.clear();
    CastMemberDialog::Clear();
    ConfigFile::SafeFontDelete(_titleFont);
    ConfigFile::SafeFontDelete(_tableFont);
}

void TheHighScoresDialog::Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int fadeMs)
{
    CastMemberDialogImage::Show(standardButtons, autoCloseMs, x, y, child, fadeMs);
    DialogItem* close = GetItemByID(kCloseButton);
    SetEnterKeyItem(close);
    SetEscKeyItem(close);
}

void TheHighScoresDialog::UpdateBackground() { CastMemberDialogImage::UpdateBackground(); }

Font* TheHighScoresDialog::TableFont()
{
    // Checked on each call, so the title and every cell fall back in the same way. The result is
    // null when there are no AppServices either.
    if (Usable(_tableFont))
        return _tableFont;
    AppServices* app = AppServices::Get();
    return app ? app->GetDefaultFont() : nullptr;
}

void TheHighScoresDialog::ClearScores()
{
    if (!_scores)
        return;
    // The entries must be emptied before the redraw, because DrawTable reads its texts from them.
    _scores->Clear();
    DrawTable();
}

void TheHighScoresDialog::DrawTable()
{
    // The dialog gives up the old items before the list is cleared, as _rows is the one record of
    // which items belong to the table.
    for (DialogItem* item : _rows)
        RemoveElementFromItems(item);
    _rows.clear();
    if (!_scores)
        return;
    const TheHighScoresConfigFile::Layout& l = _scores->GetLayout();
    const auto& entries = _scores->GetEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // With a top margin of 20 and rows 22 apart, index 0 is rank 1 at y 20 and index 9 is rank
        // 10 at y 218.
        const int y = l.topMargin + static_cast<int>(i) * kRowSpacing;
        const int rank = static_cast<int>(i) + 1;
        const struct {
            std::u16string text;
            int offset, width, justification;
        } cells[] = {
            {StringUtils::FormatNum(rank), l.rankOffset, l.rankWidth, kRight},
            {entries[i].name, l.nameOffset, l.nameWidth, kLeft},
            {StringUtils::FormatNum(entries[i].score), l.scoreOffset, l.scoreWidth, kRight},
        };
        // Offsets count from the left margin: the defaults put the score cell at 20 + 250 = 270,
        // right-aligned in its width.
        for (const auto& cell : cells) {
            DialogItem* item = AddText(cell.text, l.leftMargin + cell.offset, y, 0, l.scoreColor, TableFont(),
                                       cell.justification, cell.width);
            if (item) {
                item->SetVisible(false);
                _rows.push_back(item);
            }
        }
    }
    // The new rows show together, over a freshly painted background.
    for (DialogItem* item : _rows)
        item->SetVisible(true);
    RepaintAll(nullptr);
}
