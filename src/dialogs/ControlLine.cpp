/*
 * Turns two corner points into a rectangle and adds it to the dialog as a line. The rectangle
 * gives the place as well as the size, so AddTo does not use the control's own position.
 */
#include "dialogs/ControlLine.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"

ControlLine::ControlLine() : Control(TYPE_LINE) {}

bool ControlLine::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    const FrPoint upperLeft = config->ValueAsPoint(section, u"upperleft", FrPoint(0, 0));
    const FrPoint lowerRight = config->ValueAsPoint(section, u"lowerright", FrPoint(0, 0));
    _color = config->ValueAsColor(section, u"col", Color(255, 255, 255, 255));
    // The + 1 counts both corners: 10,20 to 109,20 gives 100 x 1. The corners need to be in order
    // and within the range of short.
    _rect.Set(static_cast<short>(upperLeft.x), static_cast<short>(upperLeft.y),
              static_cast<short>(lowerRight.x - upperLeft.x + 1), static_cast<short>(lowerRight.y - upperLeft.y + 1));
    return true;
}

void ControlLine::AddTo(CastMemberDialog* dialog)
{
    if (dialog)
        SetItem(dialog->AddLine(_rect.x, _rect.y, _rect.width, _rect.height, _color, 1));
}

int ControlLine::GetW() { return _rect.width; }
int ControlLine::GetH() { return _rect.height; }
