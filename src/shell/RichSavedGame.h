#pragma once
// The rich saved-game file: a small header that a desktop's game browser could show beside a
// save. Nothing in the game writes one; the writer is kept for programs that do.
//
// Layout, little-endian:
//   "RGMH"                       4 bytes
//   game identifier              16 bytes: uint32, uint16, uint16, 8 bytes
//   title                        uint32 count of UTF-16 units, then the units
//   description                  uint32 count of UTF-16 units, then the units
//   thumbnail                    uint32 count of bytes, then the bytes (an image file, or none)
#include <cstdint>
#include <string>
#include <vector>

class RichSavedGame {
public:
    struct GameId {
        uint32_t data1 = 0;
        uint16_t data2 = 0;
        uint16_t data3 = 0;
        uint8_t data4[8] = {};
    };

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal; all zero unless all eleven
    // fields parse.
    static GameId ParseGameId(const std::u16string& text);
    static std::vector<uint8_t> Build(const GameId& id, const std::u16string& title, const std::u16string& description,
                                      const std::vector<uint8_t>& thumbnail);
    // Writes "<folder>/<name>.<extension>" atomically. False when name or extension is not a
    // plain file-name part, or the write fails.
    static bool Write(const std::u16string& folder, const std::u16string& name, const std::u16string& extension,
                      const std::u16string& title, const std::u16string& identifier,
                      const std::u16string& description, const std::vector<uint8_t>& thumbnail);
};
