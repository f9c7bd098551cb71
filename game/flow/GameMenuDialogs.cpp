/*
 * Builds the choose-player dialog from the script's description of it and shows it, or logs a line
 * and returns null when something it needs is absent.
 */
#include "game/flow/GameMenuDialogs.h"

#include "dialogs/ConfigFilePlayAsDialog.h"
#include "game/dialogs/CZVPlayAsDialog.h"
#include "game/flow/TheScript.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"

CastMember* GameMenuDialogs::ShowPlayAs(AppScript& script, Cast* cast)
{
    // The cast gives null for a description of another type as well as for none, so one test
    // covers both.
    auto* config = dynamic_cast<ConfigFilePlayAsDialog*>(script.GetDescription(kPlayAs));
    if (!cast || !config || !script._players) {
        script.DebugVar2(0, u"No choose-player description: the choose-player dialog does not open");
        return nullptr;
    }
    auto* dialog = new CZVPlayAsDialog(script._players.get(), config, &script, cast, AppScript::kPlayAsDialogId,
                                       nullptr, script.GetFramework(), nullptr);
    dialog->Init(config, u"dialog");
    TheScript::ShowDialog(dialog, false, kOpenMs);
    return dialog;
}
