#pragma once
// The cat behind two curtains (the red item_121 and the blue item_117). The first curtain
// clicked plays its first showing; every later curtain click makes the cat not collectable,
// plays that curtain's second-click state and remembers that curtain's last state, which the
// cat's own first click (item_124) goes to; its second click collects it.
#include "game/search/CSearchScreenItem.h"

class CMagicShop_BlinkingCat : public CSearchScreenItem {
public:
    CMagicShop_BlinkingCat(CSearchScreen* screen, const std::u16string& imageName, int x, int y, int priority,
                           const std::u16string& section, ConfigFile* itemsFile);
    ~CMagicShop_BlinkingCat() override;

    bool IsFirstShowingPending() const { return _firstShowingPending; }
    int GetLastState() const { return _lastState; }

protected:
    void OnItemBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override;

private:
    void CurtainClicked(const char16_t* firstShowing, const char16_t* secondClick, const char16_t* isLast);

    bool _firstShowingPending = true;
    int _lastState = 0;
};
