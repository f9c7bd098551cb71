#pragma once
// The standard dialogs as the screen flow sees them: it reads their descriptions with the
// menu's files and opens the choose-player, options and rules dialogs from the menu. Kept
// behind this one class so that a test can watch the flow ask for them without building a
// dialog (AppScript::SetMenuDialogs); this default reads each description with its own
// reader and opens the framework's dialogs.
#include <memory>
#include <string>

class AppScript;
class Cast;
class CastMember;
class ConfigFile;

class MenuDialogs {
public:
    // The dialog descriptions of the menu, in the order they are read.
    enum Description {
        kEnterName,  // "cfg/dentername.cfg"
        kDeleteName, // "cfg/ddelname.cfg"
        kRules,      // "cfg/drules.cfg"
        kOptions,    // "cfg/doptions.cfg" (always a plain configuration file)
        kPlayAs,     // "cfg/dplayas.cfg"
        kHighDetail, // "cfg/dhighdetail.cfg"
        kTellAFriend,// "cfg/dtellfriend.cfg"
        kLogin,      // "cfg/dlogin.cfg" (multiplayer games only)
        kDescriptionCount
    };

    virtual ~MenuDialogs();

    // Reads one description with the theme file as parent, as the reader of its dialog. May
    // run on the loader thread.
    virtual std::unique_ptr<ConfigFile> LoadDescription(Description which, const std::u16string& file,
                                                        ConfigFile* parent, bool yield);

    // Each makes its dialog in the cast, lays it out from the description's section "dialog"
    // and shows it as the cast's main dialog. The dialog made, which the cast owns; null when
    // none opened (its description is missing or of another reader).
    virtual CastMember* ShowPlayAs(AppScript& script, Cast* cast);
    virtual CastMember* ShowOptions(AppScript& script, Cast* cast);
    virtual CastMember* ShowRules(AppScript& script, Cast* cast);
};
