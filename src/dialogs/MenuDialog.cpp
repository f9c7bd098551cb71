/*
 * Places the button-type controls one after another and returns the y position after the last.
 */
#include "dialogs/MenuDialog.h"

#include "dialogs/Control.h"

MenuDialog::MenuDialog(ConfigFile* config, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(config, cast, id, nullptr, listener)
{
}

int MenuDialog::RepositionControls(int buttonY, int W)
{
    int cursorY = buttonY + _vSlack / 2;
    int cursorX = W - _left + _hSlack / 2;
    for (Control* control : _controls) {
        const int type = control->GetType();
        if (type < Control::TYPE_BUTTON || type > Control::TYPE_RADIOSET)
            continue;
        const int w = control->GetW(), h = control->GetH();
        if (_orientation == 1) {
            // With W 400, both margins 20, a width of 100 and no offset, x is 180 - 50 + 20 = 150.
            control->Move((W - _right - _left) / 2 - w / 2 + _left + _xOffset, cursorY);
        } else {
            // The first control in the list ends up rightmost.
            cursorX -= w + _buttonSpacing;
            control->Move(cursorX, GetH() - _bottom - h);
        }
        cursorY += h + _buttonSpacing;
    }
    return cursorY;
}
