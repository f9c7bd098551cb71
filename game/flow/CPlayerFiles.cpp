/*
 * Finds the folder for saved games, and names or deletes a player's files in it. An empty string
 * stands for failure throughout: given an empty folder, SaveFile returns an empty name, and
 * DeleteSaves then removes nothing.
 */
#include "game/flow/CPlayerFiles.h"

#include <filesystem>

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "core/TextConvert.h"
#include "shell/Framework.h"

namespace {

// Long enough for any path the file system takes: nothing is ever cut.
constexpr size_t kPathLimit = 4096;

void Complain(const std::u16string& text)
{
    Debug log(u"CPlayerFiles");
    log.DebugVar2(-1, u"%s", text);
}

} // namespace

std::u16string CPlayerFiles::SaveFolder(ConfigFile* settings, const std::u16string& title)
{
    // Without settings this is false, so past the branch below settings is never null.
    const bool local =
        settings && NumberConvert::TruncateToInt(settings->Value(u"game", u"use_local_save_folder", 0.0)) != 0;
    if (!local) {
        std::u16string path;
        if (Framework::GetSavedGamesPath(path, kPathLimit, title))
            return path;
        Complain(Fmt::Format(u"No Saved Games folder for \"%s\": the games are not saved", title));
        return u"";
    }
    std::u16string folder = settings->Value(u"game", u"local_save_folder", u"save").Text();
    // Cuts trailing separators, so "save//" becomes "save", but keeps the last character, so "/"
    // stays the root.
    while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\'))
        folder.pop_back();
    if (folder.empty())
        folder = u"save";
    std::error_code ec;
    std::filesystem::create_directories(File::PathFromName(folder), ec);
    // This test decides, not the error from creating: a folder that already exists passes, a plain
    // file of that name fails.
    if (!std::filesystem::is_directory(File::PathFromName(folder), ec)) {
        Complain(Fmt::Format(u"The save folder \"%s\" cannot be made: the games are not saved", folder));
        return u"";
    }
    return folder;
}

std::u16string CPlayerFiles::SaveFile(const std::u16string& folder, const std::u16string& player, int variant)
{
    if (folder.empty() || !TextConvert::IsSafePathComponent(player))
        return u"";
    // Any variant but 2 gets the plain name, so 1 and 2 together reach both files in DeleteSaves.
    return variant == kExtendedVariant ? Fmt::Format(u"%s/%s_ext.cfg", folder, player)
                                       : Fmt::Format(u"%s/%s.cfg", folder, player);
}

void CPlayerFiles::DeleteSaves(const std::u16string& folder, const std::u16string& player)
{
    for (int variant : {1, kExtendedVariant}) {
        const std::u16string file = SaveFile(folder, player, variant);
        if (file.empty())
            continue;
        const std::string path = File::PathFromName(file);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        // The companion's path is the file's own plus "e": "save/Player1.cfg" goes with
        // "save/Player1.cfge".
        std::filesystem::remove(path + "e", ec);
    }
}
