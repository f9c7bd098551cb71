#pragma once
// The one bound on what a file may ask for. Every count, size and index read from a file goes
// through here before anything is allocated, looped over or added: a damaged or hostile file
// must not hang the game, fill its memory or overflow its arithmetic. A file that asks for more
// gets the bound and one log line naming the file and what it asked for.
#include <cstdint>
#include <string>
#include <utility>

class FileLimits {
public:
    // Entries of one list a file describes: animations, pages, locations, slots, records, the
    // entries of an order. The largest list of the data set is a few dozen.
    static constexpr int kMaxCount = 1000;
    // A size in pixels (a dialog's width, a box's height), and a position from a screen's origin:
    // several screens of this game's size.
    static constexpr int kMaxExtent = 4096;
    // A font's size in points: a face of a thousand points renders pictures of half a gigabyte.
    static constexpr int kMaxFontSize = 256;

    // Bytes of a file read whole into memory. A text file (configuration, saved game, list)
    // takes twice its size in characters and more in entries; the data set's largest has a few
    // dozen KB. Other files read whole (a JPEG 2000 picture) are under 1 MB in the data set.
    static constexpr int64_t kMaxTextBytes = int64_t(16) << 20;
    static constexpr int64_t kMaxFileBytes = int64_t(64) << 20;

    // The count within [0, kMaxCount]; a negative count is none.
    static int Count(int64_t value, const std::u16string& file, const std::u16string& what);
    // The size or position within [-kMaxExtent, kMaxExtent].
    static int Extent(int64_t value, const std::u16string& file, const std::u16string& what);
    // The entries of lists nested in one another (a map's locations on each of its pages): each
    // list within kMaxCount and all of them together too, so that nesting cannot multiply the
    // bound (a 25 KB map of 1000 pages of 1000 locations each made a million buttons).
    class Total {
    public:
        explicit Total(std::u16string file) : _file(std::move(file)) {}
        // The count of one list, within the bound and what is left of the total.
        int Take(int64_t value, const std::u16string& what);

    private:
        std::u16string _file;
        int _left = kMaxCount;
    };

    // True when a file of `bytes` may be read whole; a larger one is not read at all (a cut
    // file would be read as another), with a log line.
    static bool FileSize(int64_t bytes, int64_t most, const std::u16string& file);
};
