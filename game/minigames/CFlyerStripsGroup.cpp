/*
 * Keeps a run of strips in left-to-right order and moves them as one piece. A strip's index in the
 * vector, not its strip number, decides its place in the row. The group holds plain pointers to
 * sprites that the screen releases: Append hands them from one group to another, and ClearStrips
 * gives them up.
 */
#include "game/minigames/CFlyerStripsGroup.h"

#include <algorithm>
#include <cstdint>

#include "core/NumberConvert.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CUnshredFlyerScreen.h"
#include "game/minigames/CUtfConfigFile.h"

CFlyerStripsGroup::CFlyerStripsGroup(CUnshredFlyerScreen* screen) : _screen(screen) {}

CFlyerStripsGroup::~CFlyerStripsGroup() = default;

void CFlyerStripsGroup::Add(CFlyerStrip* strip)
{
    if (strip)
        _strips.push_back(strip);
}

void CFlyerStripsGroup::Append(CFlyerStripsGroup& other)
{
    // The other group's strips join on the right, and it is emptied so that no strip stays in
    // both. It must be a different group, since a vector cannot insert a range of itself.
    _strips.insert(_strips.end(), other._strips.begin(), other._strips.end());
    other._strips.clear();
}

bool CFlyerStripsGroup::Contains(int k) const
{
    return std::any_of(_strips.begin(), _strips.end(), [k](CFlyerStrip* s) { return s->GetStrip() == k; });
}

bool CFlyerStripsGroup::IsSelected() const
{
    return std::any_of(_strips.begin(), _strips.end(), [](CFlyerStrip* s) { return s->IsSelected(); });
}

void CFlyerStripsGroup::SetSelected(bool selected)
{
    for (CFlyerStrip* strip : _strips)
        strip->SetSelected(selected);
}

int CFlyerStripsGroup::GetLeft() const
{
    const int offset = _screen->GetConfig() ? _screen->GetConfig()->GetOffset() : 0;
    // Subtracts in 64 bits so that extreme values are clamped instead of overflowing. MoveTo does
    // not add the offset back: with offset 10, MoveTo to x 110 makes this return 100.
    return _strips.empty() ? 0 : NumberConvert::ClampToInt(int64_t{_strips.front()->GetX()} - offset);
}

int CFlyerStripsGroup::GetTop() const
{
    const int offset = _screen->GetConfig() ? _screen->GetConfig()->GetOffset() : 0;
    return _strips.empty() ? 0 : NumberConvert::ClampToInt(int64_t{_strips.front()->GetY()} - offset);
}

void CFlyerStripsGroup::MoveTo(int x, int y) { MoveTo(x, y, 0); }

void CFlyerStripsGroup::MoveTo(int x, int y, int time)
{
    const int width = _screen->GetStripWidth();
    // A time of 1 or less means placing at once, except after the win, when strips glide even
    // then.
    const bool timed = time > 1 || _screen->IsWon();
    for (size_t j = 0; j < _strips.size(); ++j) {
        CFlyerStrip* strip = _strips[j];
        // The row's place and the strips' width come from the file.
        const int sx = NumberConvert::ClampToInt(int64_t{x} + static_cast<int64_t>(j) * width);
        // A strip on its way somewhere is redirected by a move of its own: placing it would be
        // undone by the move it is making.
        if (!timed && !strip->IsMoving())
            strip->Move(sx, y);
        else
            strip->MoveTo(sx, y, static_cast<unsigned>(std::max(time, 1)), false, 10.0f);
    }
}

void CFlyerStripsGroup::ClearStrips()
{
    // Clearing the vector only drops pointers, so each strip is released first.
    for (CFlyerStrip* strip : _strips)
        _screen->ReleaseMember(strip);
    _strips.clear();
}

int CFlyerStripsGroup::First() const { return _strips.empty() ? -1 : _strips.front()->GetStrip(); }
int CFlyerStripsGroup::Last() const { return _strips.empty() ? -1 : _strips.back()->GetStrip(); }
