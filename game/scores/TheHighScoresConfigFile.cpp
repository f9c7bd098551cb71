/*
 * Keeps the high score table in memory and in its own config file, and takes the table's look from
 * a second, separate layout file. The constructor reads only the layout; scores come in with Read
 * and go out with WriteScores. The dialog attributes and their fonts are made on first request and
 * belong to this object.
 */
#include "game/scores/TheHighScoresConfigFile.h"

#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "dialogs/DialogAttributes.h"
#include "graphics/Canvas.h"

TheHighScoresConfigFile::TheHighScoresConfigFile(const std::u16string& name, const std::u16string& layout)
    : ConfigFile(name), _entries(kEntries), _layoutFile(std::make_unique<ConfigFile>(layout))
{
    SetName(u"TheHighScoresConfigFile");
    ConfigFile& l = *_layoutFile;
    const std::u16string s = u"highscores";
    // Every place, offset and width is a size of the table's layout.
    auto extent = [&](const char16_t* key, int value) {
        // The key is put into the label, so each value is identified by its own name in the layout
        // file.
        return FileLimits::Extent(value, l.GetFileName(), u"[highscores] " + std::u16string(key));
    };
    auto number = [&](const char16_t* key, double def) {
        return extent(key, NumberConvert::TruncateToInt(l.Value(s, key, def)));
    };
    auto required = [&](const char16_t* key) {
        // kNoDefault stands where the other numbers have a fallback: rankoffset and nameoffset are
        // given no substitute value here.
        return extent(key, NumberConvert::TruncateToInt(l.Value(s, key, std::u16string(ConfigFile::kNoDefault))));
    };
    auto point = [&](const char16_t* key) {
        const FrPoint p = l.ValueAsPoint(s, key, FrPoint(0, 0));
        // Both coordinates are passed through the same check, one by one, under the same key.
        return FrPoint(extent(key, p.x), extent(key, p.y));
    };
    _layout.titlePos = point(u"titlepos");
    _layout.backImg = l.Value(s, u"backimg", u"").Text();
    _layout.clearImg = l.Value(s, u"clearimg", u"").Text();
    _layout.closeImg = l.Value(s, u"closeimg", u"").Text();
    _layout.clearPos = point(u"clearpos");
    _layout.closePos = point(u"closepos");
    _layout.rankOffset = required(u"rankoffset");
    _layout.nameOffset = required(u"nameoffset");
    _layout.scoreOffset = number(u"scoreoffset", 250);
    _layout.scoreColor = l.ValueAsColor(s, u"scorecolor", Color(0, 0, 0, 255));
    _layout.rankWidth = number(u"rankwidth", 20);
    _layout.nameWidth = number(u"namewidth", 20);
    _layout.scoreWidth = number(u"scorewidth", 20);
    _layout.leftMargin = number(u"leftmargin", 20);
    _layout.topMargin = number(u"topmargin", 20);
}

TheHighScoresConfigFile::~TheHighScoresConfigFile()
{
    // The attributes were built on these two fonts, so they are destroyed before the fonts are
    // deleted.
    _look.reset();
    ConfigFile::SafeFontDelete(_lookTextFont);
    ConfigFile::SafeFontDelete(_lookTitleFont);
}

DialogAttributes* TheHighScoresConfigFile::GetDialogAttributes()
{
    // Later calls return the same object. The caller gets a borrowed pointer that is valid as long
    // as this config file lives and must not delete it.
    if (_look)
        return _look.get();
    _lookTextFont = _layoutFile->GetFont(u"highscores");
    _lookTitleFont = _layoutFile->GetFont(u"highscorestitle");
    _look = std::make_unique<DialogAttributes>(_lookTextFont, _lookTitleFont, Canvas::PerPixelFormat());
    // Text and border both take the layout's score colour; the other three colours are opaque
    // black.
    Color fore = _layout.scoreColor, shadow(0, 0, 0, 255), border = _layout.scoreColor, inner(0, 0, 0, 255),
          fifth(0, 0, 0, 255);
    _look->InitColors(fore, shadow, border, inner, fifth);
    return _look.get();
}

void TheHighScoresConfigFile::Read()
{
    // Keys count from 1 and entries from 0, so sc1 and pl1 fill entry 0. Missing keys give a score
    // of 0 and no name, and whatever the entries held before is overwritten.
    for (int n = 1; n <= kEntries; ++n) {
        Entry& e = _entries[static_cast<size_t>(n - 1)];
        e.score = NumberConvert::TruncateToInt(Value(u"games", Fmt::Format(u"sc%d", n), 0.0));
        e.name = Value(u"games", Fmt::Format(u"pl%d", n), u"").Text();
    }
}

void TheHighScoresConfigFile::WriteScores()
{
    for (int n = 1; n <= kEntries; ++n) {
        const Entry& e = _entries[static_cast<size_t>(n - 1)];
        ConfigFile::Write(u"games", Fmt::Format(u"sc%d", n), e.score);
        ConfigFile::Write(u"games", Fmt::Format(u"pl%d", n), e.name);
        // Each score is also filed under the player's name; Read does not use this key.
        ConfigFile::Write(u"games", Fmt::Format(u"sc_%s", e.name), e.score);
    }
    // One flush after the loop covers the whole table, not one for each key.
    Flush();
}

void TheHighScoresConfigFile::Clear()
{
    // The section is deleted before the rewrite, because WriteScores only sets keys: the old sc_
    // keys with players' names would otherwise remain. The numbered keys are then written back
    // with default entries.
    DeleteSection(u"games");
    for (Entry& e : _entries)
        e = Entry();
    WriteScores();
}
