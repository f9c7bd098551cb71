#pragma once
// The standard dialogs as the screen flow sees them: it reads their descriptions with the
// menu's files and opens the choose-player, options and rules dialogs from the menu. Kept
// behind this one class so that the flow runs whether or not the dialogs themselves are
// built in: this default reads every description as a plain configuration file and opens
// nothing (each opening is logged). A program, or a test, installs the real one with
// AppScript::SetMenuDialogs.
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

    // Reads one description with the theme file as parent. May run on the loader thread.
    virtual std::unique_ptr<ConfigFile> LoadDescription(Description which, const std::u16string& file,
                                                        ConfigFile* parent, bool yield);

    // Each makes its dialog in the cast, with the script as its listener, lays it out from
    // the description's section "dialog" and shows it. The dialog made, which the cast owns;
    // null when none opened.
    virtual CastMember* ShowPlayAs(AppScript& script, Cast* cast);
    virtual CastMember* ShowOptions(AppScript& script, Cast* cast);
    virtual CastMember* ShowRules(AppScript& script, Cast* cast);
};
