/*
 * Load derives the rectangle and colour, AddTo passes them to the dialog, and the size getters
 * read the same rectangle.
 */
#pragma once
// A filled rectangle between two corners, both included.
#include "core/Color.h"
#include "core/Rectangle.h"
#include "dialogs/Control.h"

class ControlLine : public Control {
public:
    ControlLine();

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;

    const Rectangle& GetRect() const { return _rect; }
    const Color& GetColor() const { return _color; }

private:
    // Holds a width and height, not the second corner.
    Rectangle _rect;
    Color _color{255, 255, 255, 255};
};
