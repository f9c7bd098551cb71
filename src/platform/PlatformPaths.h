#pragma once
// Where the program lives and where the current user may write.
//
// All paths are UTF-8 strings for the file system. The per-user data folder is
// $XDG_DATA_HOME (else ~/.local/share) + "/Orvex/" + the program's file name without
// extension, with a trailing "/"; it is created on first use.
#include <string>

class PlatformPaths {
public:
    // Folder of the running executable (from /proc/self/exe), with a trailing "/".
    static std::string ProgramFolder();
    // File name of the running executable, without its folder.
    static std::string ProgramFileName();
    // The program's file name cut at its first "." (the name used for the per-user folder).
    static std::string ProgramName();
    // The per-user data folder with a trailing "/", created on first call; empty when no
    // home folder can be found at all.
    static std::string UserDataFolder();
    // Creates the folders between the per-user data folder and a file at relativePath there
    // ("cfg/menu.cfge" needs "cfg/"), so a file of a program subfolder can be written per user.
    // False when a folder cannot be made, or when the path is absolute or climbs out with "..".
    static bool CreateUserFoldersFor(const std::string& relativePath);
    // Why the per-user data folder is not there (an errno value: a read-only disk, a folder
    // of another user), found by making it again; 0 when it is there or no reason shows.
    static int UserFolderError();
    // $XDG_DATA_HOME, else ~/.local/share, without a trailing "/" and not created; empty when
    // no home folder can be found.
    static std::string DataHomeFolder();

    // Test seams: override the program's folder or file name (empty restores the real one),
    // and forget the computed per-user folder so the next call computes it again.
    static void SetProgramFolderForTest(const std::string& folder);
    static void SetProgramFileNameForTest(const std::string& name);
    static void ResetForTest();
};
