#pragma once
// An animated item that turns its picture over (mirrored horizontally) at each arrival of one
// text, from any sender, and then passes the text on.
#include "game/search/CSearchScreenItem.h"

class CMirrorToggleItem : public CSearchScreenItem {
public:
    CMirrorToggleItem(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                      const std::u16string& section, ConfigFile* itemsFile, const std::u16string& toggleText);
    ~CMirrorToggleItem() override;

    bool IsMirrored() const { return _mirrored; }

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

private:
    std::u16string _toggleText;
    bool _mirrored = false;
};
