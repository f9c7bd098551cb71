/*
 * Reads the journal's layout once, in the constructor: record width, positions, text colour and
 * three fonts, with a default for each value except the fonts.
 */
#include "game/journal/CJournalConfigFile.h"

#include "core/NumberConvert.h"

CJournalConfigFile::CJournalConfigFile(const std::u16string& fileName) : ConfigFile(fileName)
{
    SetName(u"CJournalConfigFile");
    const FrPoint origin(0, 0);
    // The setting is read as a floating-point number, 250 when missing, and then made an int.
    _recordsWidth = NumberConvert::TruncateToInt(Value(u"Main", u"RecordsWidth", 250.0));
    _leftCaptionPos = ValueAsPoint(u"Main", u"LeftCaptionPos", origin);
    _rightCaptionPos = ValueAsPoint(u"Main", u"RightCaptionPos", origin);
    _leftRecordPos = ValueAsPoint(u"Main", u"LeftRecordPos", origin);
    _rightRecordPos = ValueAsPoint(u"Main", u"RightRecordPos", origin);
    _leftRecordNumberPos = ValueAsPoint(u"Main", u"LeftRecordNumberPos", origin);
    _rightRecordNumberPos = ValueAsPoint(u"Main", u"RightRecordNumberPos", origin);
    _textColor = ValueAsColor(u"Main", u"TextColor", Color(0, 0, 0, 255));
    _textFont = GetFont(u"TextFont");
    _captionFont = GetFont(u"CaptionFont");
    _recordNumbersFont = GetFont(u"RecordNumbersFont");
}

CJournalConfigFile::~CJournalConfigFile()
{
    // The fonts are released with this object, so whoever draws with them must be done before it
    // goes.
    SafeFontDelete(_textFont);
    SafeFontDelete(_captionFont);
    SafeFontDelete(_recordNumbersFont);
}
