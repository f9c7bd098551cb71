/*
 * Chooses the reader class for each menu description and opens the choose-player, options and
 * rules dialogs from descriptions that the script hands back. The two halves depend on each other:
 * ShowPlayAs and ShowRules cast the description to the class LoadDescription made for that entry,
 * so changing a reader in the switch stops the matching dialog from opening. Each Show method
 * checks its description and cast before it allocates anything, then passes the new dialog to Open
 * for layout and display.
 */
#include "shell/MenuDialogs.h"

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileLoginDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/ConfigFileRulesDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "dialogs/RulesDialog.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"

namespace {

// Lays the dialog out from its description and shows it centred as the cast's main dialog,
// without standard buttons or auto-close.
CastMember* Open(CastMemberDialogResizable* dialog, ConfigFile* description) {
    dialog->Init(description, u"dialog");
    dialog->Show(0, 0, -1, -1, false, 0);
    return dialog;
}

} // namespace

MenuDialogs::~MenuDialogs() = default;

std::unique_ptr<ConfigFile> MenuDialogs::LoadDescription(Description which, const std::u16string& file,
                                                         ConfigFile* parent, bool yield) {
    switch (which) {
    case kEnterName: return std::make_unique<ConfigFileEnterNameDialog>(file, parent, yield);
    case kDeleteName: return std::make_unique<ConfigFileDeleteNameDialog>(file, parent, yield);
    case kRules: return std::make_unique<ConfigFileRulesDialog>(file, parent, yield);
    case kPlayAs: return std::make_unique<ConfigFilePlayAsDialog>(file, parent, yield);
    case kHighDetail: return std::make_unique<ConfigFileHighDetailDialog>(file, parent, yield);
    case kTellAFriend: return std::make_unique<ConfigFileTellAFriendDialog>(file, parent, yield);
    case kLogin: return std::make_unique<ConfigFileLoginDialog>(file, parent, yield);
    // kOptions shares the default, so a value without its own case, kDescriptionCount included,
    // also gives a plain reader and not null.
    case kOptions:
    default: return std::make_unique<ConfigFile>(file, parent, yield);
    }
}

CastMember* MenuDialogs::ShowPlayAs(AppScript& script, Cast* cast) {
    // The cast gives null both for a missing description and for one read by another class, so the
    // single test below covers the two cases.
    auto* description = dynamic_cast<ConfigFilePlayAsDialog*>(script.GetDescription(kPlayAs));
    if (!description || !cast) {
        script.DebugVar2(0, u"No choose-player description: the choose-player dialog does not open");
        return nullptr;
    }
    // Nothing here deletes the dialog: it is made only once the cast is known to exist, and the
    // cast owns it.
    return Open(new PlayAsDialog(script._players.get(), description, &script, cast, AppScript::kPlayAsDialogId,
                                 nullptr, script.GetFramework(), nullptr),
                description);
}

CastMember* MenuDialogs::ShowOptions(AppScript& script, Cast* cast) {
    ConfigFile* description = script.GetDescription(kOptions);
    if (!description || !cast) {
        script.DebugVar2(0, u"No options description: the options dialog does not open");
        return nullptr;
    }
    Framework* framework = script.GetFramework();
    // Only the options description decides whether the dialog opens. The high-detail and
    // tell-a-friend descriptions are passed on unchecked, and without a framework the game
    // configuration goes in as null.
    return Open(new OptionsDialog(framework, &script, framework ? framework->GetGameConfig() : nullptr, description,
                                  script.GetHighDetailDescription(), script.GetTellAFriendDescription(), cast,
                                  AppScript::kOptionsDialogId, nullptr, &script),
                description);
}

CastMember* MenuDialogs::ShowRules(AppScript& script, Cast* cast) {
    auto* description = dynamic_cast<ConfigFileRulesDialog*>(script.GetDescription(kRules));
    if (!description || !cast) {
        script.DebugVar2(0, u"No rules description: the rules dialog does not open");
        return nullptr;
    }
    return Open(new RulesDialog(description, cast, AppScript::kRulesDialogId, nullptr, &script), description);
}
