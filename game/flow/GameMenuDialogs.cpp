#include "game/flow/GameMenuDialogs.h"

#include "core/ConfigFile.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFileHighDetailDialog.h"
#include "dialogs/ConfigFileLoginDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/ConfigFileRulesDialog.h"
#include "dialogs/ConfigFileTellAFriendDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RulesDialog.h"
#include "game/dialogs/CZVPlayAsDialog.h"
#include "game/flow/TheScript.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"

GameMenuDialogs::GameMenuDialogs(Framework* framework) : _framework(framework) {}

GameMenuDialogs::~GameMenuDialogs() = default;

std::unique_ptr<ConfigFile> GameMenuDialogs::LoadDescription(Description which, const std::u16string& file,
                                                             ConfigFile* parent, bool yield)
{
    switch (which) {
    case kEnterName:
        return std::make_unique<ConfigFileEnterNameDialog>(file, parent, yield);
    case kDeleteName:
        return std::make_unique<ConfigFileDeleteNameDialog>(file, parent, yield);
    case kRules:
        return std::make_unique<ConfigFileRulesDialog>(file, parent, yield);
    case kPlayAs:
        return std::make_unique<ConfigFilePlayAsDialog>(file, parent, yield);
    case kHighDetail:
        return std::make_unique<ConfigFileHighDetailDialog>(file, parent, yield);
    case kTellAFriend:
        return std::make_unique<ConfigFileTellAFriendDialog>(file, parent, yield);
    case kLogin:
        return std::make_unique<ConfigFileLoginDialog>(file, parent, yield);
    default:
        return std::make_unique<ConfigFile>(file, parent, yield);
    }
}

CastMember* GameMenuDialogs::ShowPlayAs(AppScript& script, Cast* cast)
{
    auto* config = dynamic_cast<ConfigFilePlayAsDialog*>(script.GetDescription(kPlayAs));
    if (!cast || !config || !script._players)
        return nullptr;
    auto* dialog = new CZVPlayAsDialog(script._players.get(), config, &script, cast, AppScript::kPlayAsDialogId,
                                       nullptr, _framework, &script);
    dialog->Init(config, u"dialog");
    TheScript::ShowDialog(dialog, false, kOpenMs);
    return dialog;
}

CastMember* GameMenuDialogs::ShowOptions(AppScript& script, Cast* cast)
{
    ConfigFile* config = script.GetDescription(kOptions);
    if (!cast || !config || !_framework)
        return nullptr;
    auto* dialog = new OptionsDialog(_framework, &script, _framework->GetGameConfig(), config,
                                     script.GetHighDetailDescription(), script.GetTellAFriendDescription(), cast,
                                     AppScript::kOptionsDialogId, nullptr, &script);
    dialog->Init(config, u"dialog");
    TheScript::ShowDialog(dialog, true, kOpenMs);
    return dialog;
}

CastMember* GameMenuDialogs::ShowRules(AppScript& script, Cast* cast)
{
    auto* config = dynamic_cast<ConfigFileRulesDialog*>(script.GetDescription(kRules));
    if (!cast || !config)
        return nullptr;
    auto* dialog = new RulesDialog(config, cast, AppScript::kRulesDialogId, nullptr, &script);
    dialog->Init(config, u"dialog");
    TheScript::ShowDialog(dialog, true, kOpenMs);
    return dialog;
}
