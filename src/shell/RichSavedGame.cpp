/*
 * Serialises a saved-game header into a byte vector and writes it to disk in one piece. Write
 * checks the file-name parts, parses the identifier text, has Build assemble all the bytes in
 * memory and only then touches the file. The Put helpers append in call order, so the sequence of
 * calls in Build is the file layout.
 */
#include "shell/RichSavedGame.h"

#include <cstdio>

#include "core/TextConvert.h"
#include "platform/AtomicFile.h"

namespace {

// Shifting fixes the byte order whatever the host's own is: 0x01020304 is appended as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The count is in UTF-16 units, not bytes: "ab" becomes 02 00 00 00 61 00 62 00, and a character
// outside the basic plane counts as two.
void PutText(std::vector<uint8_t>& out, const std::u16string& text) {
    Put32(out, static_cast<uint32_t>(text.size()));
    for (char16_t c : text) Put16(out, static_cast<uint16_t>(c));
}

} // namespace

RichSavedGame::GameId RichSavedGame::ParseGameId(const std::u16string& text) {
    const std::string narrow = TextConvert::NarrowLowByte(text);
    // %X stores a whole unsigned int, so even the two-digit fields need full-width variables here
    // and are narrowed afterwards.
    unsigned d1 = 0, d2 = 0, d3 = 0, b[8] = {};
    const int fields = std::sscanf(narrow.c_str(), "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", &d1, &d2, &d3, &b[0],
                                   &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]);
    GameId id;
    // Three leading fields and eight bytes make eleven. The id is filled only after this test, so
    // a partial parse leaves no half-set identifier.
    if (fields != 11) return id;
    id.data1 = d1;
    id.data2 = static_cast<uint16_t>(d2);
    id.data3 = static_cast<uint16_t>(d3);
    for (int i = 0; i < 8; ++i) id.data4[i] = static_cast<uint8_t>(b[i]);
    return id;
}

std::vector<uint8_t> RichSavedGame::Build(const GameId& id, const std::u16string& title,
                                          const std::u16string& description, const std::vector<uint8_t>& thumbnail) {
    std::vector<uint8_t> out = {'R', 'G', 'M', 'H'};
    Put32(out, id.data1);
    Put16(out, id.data2);
    Put16(out, id.data3);
    out.insert(out.end(), id.data4, id.data4 + 8);
    PutText(out, title);
    PutText(out, description);
    Put32(out, static_cast<uint32_t>(thumbnail.size()));
    out.insert(out.end(), thumbnail.begin(), thumbnail.end());
    return out;
}

bool RichSavedGame::Write(const std::u16string& folder, const std::u16string& name, const std::u16string& extension,
                          const std::u16string& title, const std::u16string& identifier,
                          const std::u16string& description, const std::vector<uint8_t>& thumbnail) {
    if (!TextConvert::IsSafePathComponent(name) || !TextConvert::IsSafePathComponent(extension)) return false;
    std::string path = TextConvert::ToUtf8(folder);
    // An empty folder gets no slash, which would turn a relative name into one at the file
    // system's root.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path += TextConvert::ToUtf8(name) + "." + TextConvert::ToUtf8(extension);
    // An identifier that does not parse does not fail the write; the header then carries sixteen
    // zero bytes.
    const std::vector<uint8_t> bytes = Build(ParseGameId(identifier), title, description, thumbnail);
    return AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
}
