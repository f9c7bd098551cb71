#pragma once
// Strips of the unshred flyer that have joined: consecutive numbers, left to right, moving as
// one. The group only points at its strips; they are members of the screen's cast.
#include <vector>

class CFlyerStrip;
class CUnshredFlyerScreen;

class CFlyerStripsGroup {
public:
    explicit CFlyerStripsGroup(CUnshredFlyerScreen* screen);
    virtual ~CFlyerStripsGroup();
    CFlyerStripsGroup(const CFlyerStripsGroup&) = delete;
    CFlyerStripsGroup& operator=(const CFlyerStripsGroup&) = delete;

    void Add(CFlyerStrip* strip);
    // The other group's strips come after these; the other is left empty.
    void Append(CFlyerStripsGroup& other);

    bool Contains(int k) const;
    bool IsSelected() const;
    void SetSelected(bool selected);
    // The first strip's x and y, each less Strips/Offset.
    int GetLeft() const;
    int GetTop() const;
    // Strip j to (x + j x strip width, y): at once, or over time ms (always timed once the round
    // is won).
    void MoveTo(int x, int y);
    void MoveTo(int x, int y, int time);
    // The strips leave the screen's cast, which deletes them.
    void ClearStrips();

    const std::vector<CFlyerStrip*>& GetStrips() const { return _strips; }
    int Size() const { return static_cast<int>(_strips.size()); }
    // The numbers of the first and last strip (-1 for an empty group).
    int First() const;
    int Last() const;

private:
    std::vector<CFlyerStrip*> _strips; // members of the screen's cast
    CUnshredFlyerScreen* _screen;      // not owned
};
