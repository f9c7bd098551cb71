#pragma once
// The standard dialogs as the game opens them: the framework's, but for the game's own
// choose-player dialog (CZVPlayAsDialog), shown modeless and opening over 200 ms.
#include "shell/MenuDialogs.h"

class GameMenuDialogs : public MenuDialogs {
public:
    static constexpr int kOpenMs = 200;

    CastMember* ShowPlayAs(AppScript& script, Cast* cast) override;
};
