#pragma once
// The application script as the framework's standard dialogs see it: the dialog descriptions
// it loaded with the menu's resources, the child dialogs it keeps for them, its menu lines,
// music and sample sound, and the few answers and hooks of the menu flow. The shell's
// AppScript implements it; the standard dialogs take it where they take the script.
#include <string>

class Cast;
class CastMember;
class CastMemberText;
class ConfigFileDeleteNameDialog;
class ConfigFileEnterNameDialog;
class ConfigFileHighDetailDialog;
class ConfigFileTellAFriendDialog;
class Music;
class Sound;

class DialogScript {
public:
    // The child dialogs the script keeps, one of each kind.
    enum ChildDialog { kEnterNameDialog, kDeleteNameDialog, kHighDetailDialog, kTellAFriendDialog, kChildDialogs };

    virtual ~DialogScript() = default;

    // The descriptions read with the menu's resources (owned by the script); null until read.
    virtual ConfigFileEnterNameDialog* GetEnterNameDescription() = 0;
    virtual ConfigFileDeleteNameDialog* GetDeleteNameDescription() = 0;
    virtual ConfigFileHighDetailDialog* GetHighDetailDescription() = 0;
    virtual ConfigFileTellAFriendDialog* GetTellAFriendDescription() = 0;

    // The current child dialog of a kind (owned by the script); null when none.
    virtual CastMember* GetChildDialog(ChildDialog kind) = 0;
    // Deletes the current dialog of the kind (at the end of the frame when it is in a cast)
    // and keeps the new one in its place; null keeps none.
    virtual void SetChildDialog(ChildDialog kind, CastMember* dialog) = 0;

    // Whether the game keeps a location and a rating for each player.
    virtual bool UsesPlayerLocations() = 0;
    virtual bool UsesPlayerRatings() = 0;
    // The menu's line with the player's name and the one with the rating; null when none (the
    // menu's cast owns them).
    virtual CastMemberText* GetPlayerLine() = 0;
    virtual CastMemberText* GetRatingLine() = 0;
    // Faded in while the music slider is held, and played while the sounds slider is; null
    // when none.
    virtual Music* GetMenuMusic() = 0;
    virtual Sound* GetSliderSound() = 0;
    // The cast the menu's dialogs are shown in.
    virtual Cast* GetCast() = 0;

    // The start button pressed before a player was chosen; -1 when none.
    virtual int GetGameVariant() = 0;
    virtual void UnsetGameVariant() = 0;
    // The choose-player dialog closed; accepted with the chosen name. True when a pending
    // start may go on.
    virtual bool PlayAsDialogClosed(bool accepted, const std::u16string& name) = 0;
    // The menu's button handler: the choose-player dialog replays a pending start through it.
    virtual void ButtonClicked(int id, int button) = 0;
    // A player was deleted.
    virtual void DeletedPlayer(const std::u16string& name) = 0;
    // Switches between full screen and window at the end of the frame, when it differs.
    virtual void SetFullScreen(bool fullScreen) = 0;
};
