#pragma once
// "cfg/journal.cfg", section "Main": where the journal's two pages put their captions, texts
// and page numbers, the text colour and the three fonts (sections "TextFont", "CaptionFont",
// "RecordNumbersFont"). The same file's "Records" section holds the records' texts.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;

class CJournalConfigFile : public ConfigFile {
public:
    explicit CJournalConfigFile(const std::u16string& fileName);
    ~CJournalConfigFile() override;

    int GetRecordsWidth() const { return _recordsWidth; }
    const FrPoint& GetLeftCaptionPos() const { return _leftCaptionPos; }
    const FrPoint& GetRightCaptionPos() const { return _rightCaptionPos; }
    const FrPoint& GetLeftRecordPos() const { return _leftRecordPos; }
    const FrPoint& GetRightRecordPos() const { return _rightRecordPos; }
    const FrPoint& GetLeftRecordNumberPos() const { return _leftRecordNumberPos; }
    const FrPoint& GetRightRecordNumberPos() const { return _rightRecordNumberPos; }
    const Color& GetTextColor() const { return _textColor; }
    Font* GetTextFont() const { return _textFont; }
    Font* GetCaptionFont() const { return _captionFont; }
    Font* GetRecordNumbersFont() const { return _recordNumbersFont; }

private:
    int _recordsWidth = 250;
    FrPoint _leftCaptionPos;
    FrPoint _rightCaptionPos;
    FrPoint _leftRecordPos;
    FrPoint _rightRecordPos;
    FrPoint _leftRecordNumberPos;
    FrPoint _rightRecordNumberPos;
    Color _textColor;
    Font* _textFont = nullptr;          // owned
    Font* _captionFont = nullptr;       // owned
    Font* _recordNumbersFont = nullptr; // owned
};
