#pragma once
// The standard dialogs as the game opens them from the menu and the in-game menu: every
// description read as its dialog's own class, the game's choose-player dialog (CZVPlayAsDialog),
// and the framework's options and rules dialogs, each centred and opening over 200 ms.
#include "shell/MenuDialogs.h"

class Framework;

class GameMenuDialogs : public MenuDialogs {
public:
    static constexpr int kOpenMs = 200;

    explicit GameMenuDialogs(Framework* framework);
    ~GameMenuDialogs() override;

    std::unique_ptr<ConfigFile> LoadDescription(Description which, const std::u16string& file, ConfigFile* parent,
                                                bool yield) override;
    CastMember* ShowPlayAs(AppScript& script, Cast* cast) override;
    CastMember* ShowOptions(AppScript& script, Cast* cast) override;
    CastMember* ShowRules(AppScript& script, Cast* cast) override;

private:
    Framework* _framework; // not owned
};
