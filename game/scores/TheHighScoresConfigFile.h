#pragma once
// The table of the ten best results in "scores.cfg" (section "games": "sc%d" and "pl%d" for
// ranks 1 to 10, and "sc_<name>" with each name's score), and the layout of the dialog that
// shows it, section "highscores" of "cfg/dhighscores.cfg".
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class DialogAttributes;
class Font;

class TheHighScoresConfigFile : public ConfigFile {
public:
    static constexpr int kEntries = 10;

    struct Entry {
        int score = 0;
        std::u16string name;
    };

    // The dialog layout.
    struct Layout {
        FrPoint titlePos, clearPos, closePos;
        std::u16string backImg, clearImg, closeImg;
        int rankOffset = 0, nameOffset = 0, scoreOffset = 250;
        Color scoreColor;
        int rankWidth = 20, nameWidth = 20, scoreWidth = 20;
        int leftMargin = 20, topMargin = 20;
    };

    explicit TheHighScoresConfigFile(const std::u16string& name = u"scores.cfg",
                                     const std::u16string& layout = u"cfg/dhighscores.cfg");
    ~TheHighScoresConfigFile() override;

    // Entries from the file, rank 1 first.
    void Read();
    // Writes the entries and flushes the file.
    void WriteScores();
    // Zero scores and empty names, flushed; the names' own keys go too.
    void Clear();

    const std::vector<Entry>& GetEntries() const { return _entries; }
    std::vector<Entry>& GetEntries() { return _entries; }
    const Layout& GetLayout() const { return _layout; }
    // The dialog description, for its fonts ("highscorestitle", "highscores") and images.
    ConfigFile* GetLayoutFile() const { return _layoutFile.get(); }
    // The look of the table's dialog: its fonts and the table's colour; made on first use.
    DialogAttributes* GetDialogAttributes();

private:
    std::vector<Entry> _entries;
    std::unique_ptr<ConfigFile> _layoutFile;
    Layout _layout;
    std::unique_ptr<DialogAttributes> _look;
    Font* _lookTextFont = nullptr; // released with SafeFontDelete
    Font* _lookTitleFont = nullptr;
};
