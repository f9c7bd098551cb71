/*
 * Cuts a cut-scene value into item texts and sorts one such text into a kind and its fields,
 * leaving whatever it does not recognise as kUnknown with its text kept.
 */
#include "game/cutscenes/CutsceneItem.h"

#include "core/StringUtils.h"

CutsceneItem CutsceneItem::Parse(const std::u16string& item)
{
    CutsceneItem parsed;
    parsed.text = item;
    const std::u16string trimmed = StringUtils::Trim(item);
    const size_t equals = trimmed.find(u'=');
    // Without "=" the position is npos and substr takes the whole text, so a bare "case_opened" is
    // a kind with an empty value.
    const std::u16string kind = StringUtils::Trim(trimmed.substr(0, equals));
    const std::u16string value =
        equals == std::u16string::npos ? std::u16string() : StringUtils::Trim(trimmed.substr(equals + 1));
    if (kind == u"swf") {
        const size_t comma = value.find(u',');
        parsed.movie = StringUtils::Trim(value.substr(0, comma));
        if (comma != std::u16string::npos)
            parsed.playlist = StringUtils::Trim(value.substr(comma + 1));
        // A movie path is required: "swf=,theme" stays unknown.
        if (!parsed.movie.empty())
            parsed.kind = kMovie;
    } else if (kind == u"case_opened" || kind == u"case_closed") {
        parsed.kind = kind == u"case_opened" ? kCaseOpened : kCaseClosed;
        parsed.image = value;
    }
    return parsed;
}

std::vector<std::u16string> CutsceneItem::Split(const std::u16string& list)
{
    std::vector<std::u16string> items;
    StringUtils::SplitString(list, u"|", items, false);
    return items;
}
