#pragma once
// The high-score table on its own picture: the title "High Scores", ten rows of rank, name and
// score, a clear button (200) and a close button (201; Enter and Escape too). It fades in and
// out over 400 ms and can be dragged. Clearing is asked for by the script, which confirms first.
#include <memory>
#include <vector>

#include "dialogs/CastMemberDialogImage.h"

class DialogItem;
class Font;
class Image;
class TheHighScoresConfigFile;

class TheHighScoresDialog : public CastMemberDialogImage {
public:
    static constexpr int kClearButton = 200;
    static constexpr int kCloseButton = 201;
    static constexpr int kRowSpacing = 22;
    static constexpr int kFadeMs = 400;

    TheHighScoresDialog(TheHighScoresConfigFile* scores, Cast* cast, int id, DialogAttributes* look,
                        DialogListener* listener, int mode);
    ~TheHighScoresDialog() override;

    using CastMemberDialogImage::Show;
    void Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int fadeMs) override;
    void UpdateBackground() override;

    // Zero scores and empty names on disk, and the rows drawn again.
    void ClearScores();
    // Draws the rows of the table again from the file's entries.
    void DrawTable();

    const std::vector<DialogItem*>& GetRowItems() const { return _rows; }
    int GetMode() const { return _mode; }

private:
    // The table's font; the framework's default when the description has none.
    Font* TableFont();

    TheHighScoresConfigFile* _scores; // not owned
    std::vector<DialogItem*> _rows;   // the dialog's items
    std::unique_ptr<Image> _back, _clear, _close;
    Font* _titleFont = nullptr; // released with SafeFontDelete
    Font* _tableFont = nullptr;
    int _mode;
};
