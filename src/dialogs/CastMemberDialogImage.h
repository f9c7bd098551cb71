#pragma once
// A dialog whose whole look is one background image: its canvas has the image's size, it adds
// the buttons recorded with InitButton instead of the standard OK and cancel buttons, and it
// closes by its buttons' exit codes: 0 reports the click and stays open, 1 validates, commits
// and closes, 2 restores and closes, any other code closes without either.
#include "dialogs/CastMemberDialog.h"

class CastMemberDialogImage : public CastMemberDialog {
public:
    static constexpr int kMemberType = 7;

    CastMemberDialogImage(Cast* cast, int id, DialogAttributes* look, DialogListener* listener);

    int GetClassMemberType() override;
    bool MouseUp(int x, int y, int button) override;
    bool ProcessDialogClosing(DialogItem* item, int button) override;
    void UpdateBackground() override;
    // Shown through a plain dialog pointer, it still lays out as an image-backed dialog.
    void Show(int standardButtons, int autoCloseMs, int x, int y, bool child) override;
    virtual void Show(int standardButtons, int autoCloseMs, int x, int y, bool child, int ignored);
};
