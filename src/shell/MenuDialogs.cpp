#include "shell/MenuDialogs.h"

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "shell/AppScript.h"

MenuDialogs::~MenuDialogs() = default;

std::unique_ptr<ConfigFile> MenuDialogs::LoadDescription(Description, const std::u16string& file, ConfigFile* parent,
                                                         bool yield) {
    return std::make_unique<ConfigFile>(file, parent, yield);
}

CastMember* MenuDialogs::ShowPlayAs(AppScript& script, Cast*) {
    script.DebugVar2(0, u"The choose-player dialog is not built into this program");
    return nullptr;
}

CastMember* MenuDialogs::ShowOptions(AppScript& script, Cast*) {
    script.DebugVar2(0, u"The options dialog is not built into this program");
    return nullptr;
}

CastMember* MenuDialogs::ShowRules(AppScript& script, Cast*) {
    script.DebugVar2(0, u"The rules dialog is not built into this program");
    return nullptr;
}
