#pragma once
// Where a player's saved games live: the save folder (the Saved Games folder of the game's
// title, or with [game] "use_local_save_folder" the folder [game] "local_save_folder", default
// "save", beside the program) and the saved-game file of a player in it, "<folder>/<name>.cfg"
// ("<folder>/<name>_ext.cfg" in game variant 2). A name that is no plain file name gives none.
#include <string>

class ConfigFile;

class CPlayerFiles {
public:
    static constexpr int kExtendedVariant = 2;

    // The save folder, created when missing; empty (and logged) when there is none.
    static std::u16string SaveFolder(ConfigFile* settings, const std::u16string& title);
    // The player's saved-game file of the variant; empty for an empty or unsafe name.
    static std::u16string SaveFile(const std::u16string& folder, const std::u16string& player, int variant);
    // Removes both saved-game files of the player and their scrambled companions; files that
    // are not there are no error.
    static void DeleteSaves(const std::u16string& folder, const std::u16string& player);
};
