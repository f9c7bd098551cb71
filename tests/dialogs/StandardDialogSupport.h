/*
 * Lets tests run the real dialogs against fakes whose answers are plain fields and which log many
 * of the calls they get as text lines. StandardDialogFixture holds one of each fake, installs them
 * in SetUp and owns the descriptions that Load reads from fixture files. Its teardown order
 * matters: dialogs go first, then the rest of the cast, then the descriptions they draw from.
 * AudioOn stands apart and keeps SDL audio and a set of registered sounds up for its own lifetime.
 */
#pragma once
// Shared pieces of the standard dialogs' tests: the script, the player list, the framework
// answers and the mail relay of the test's own, each writing down what it was asked; the
// description fixtures with the test font; clicking an item where a player would.
#include "DialogTestSupport.h"

#include <algorithm>
#include <fstream>
#include <map>

#include <SDL/SDL_mixer.h>

#include "core/Audio.h"
#include "core/Channel.h"
#include "core/MailRelay.h"
#include "core/Sound.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogScript.h"
#include "dialogs/DialogServices.h"
#include "dialogs/PlayerList.h"
#include "sprites/CastMemberText.h"

namespace dialog_test {

// Owns the dialogs in children and nothing else; the descriptions, text members, sounds and cast
// are borrowed pointers the test sets, null until then.
class FakeScript : public DialogScript {
public:
    explicit FakeScript(Log* log) : _log(log) {}
    ~FakeScript() override
    {
        for (CastMember*& child : children)
            Dispose(child);
    }
    ConfigFileEnterNameDialog* GetEnterNameDescription() override { return enterName; }
    ConfigFileDeleteNameDialog* GetDeleteNameDescription() override { return deleteName; }
    ConfigFileHighDetailDialog* GetHighDetailDescription() override { return highDetail; }
    ConfigFileTellAFriendDialog* GetTellAFriendDescription() override { return tellAFriend; }
    CastMember* GetChildDialog(ChildDialog kind) override { return children[kind]; }
    void SetChildDialog(ChildDialog kind, CastMember* dialog) override
    {
        // The slot owns its dialog, so a replaced one is disposed of first. Setting the same
        // dialog again must skip this, or the slot would end up holding a dialog already given up.
        if (children[kind] != dialog)
            Dispose(children[kind]);
        children[kind] = dialog;
    }
    bool UsesPlayerLocations() override { return locations; }
    bool UsesPlayerRatings() override { return ratings; }
    CastMemberText* GetPlayerLine() override { return playerLine; }
    CastMemberText* GetRatingLine() override { return ratingLine; }
    Music* GetMenuMusic() override { return music; }
    Sound* GetSliderSound() override { return sliderSound; }
    Cast* GetCast() override { return cast; }
    int GetGameVariant() override { return variant; }
    void UnsetGameVariant() override
    {
        _log->push_back("script unset variant");
        variant = -1;
    }
    bool PlayAsDialogClosed(bool accepted, const std::u16string& name) override
    {
        _log->push_back(std::string("script closed ") + (accepted ? "accepted " : "refused ") + Narrow(name));
        return true;
    }
    void ButtonClicked(int id, int button) override
    {
        _log->push_back("script button " + std::to_string(id) + " " + std::to_string(button));
    }
    void DeletedPlayer(const std::u16string& name) override { _log->push_back("script deleted " + Narrow(name)); }
    void SetFullScreen(bool on) override { _log->push_back(std::string("script fullscreen ") + (on ? "on" : "off")); }

    // As the shell's script does: a dialog in a cast, or leaving one this frame, goes with the
    // frame; one out of every cast at once (the cast's SafeDelete tells them apart).
    void Dispose(CastMember*& dialog)
    {
        CastMember* going = dialog;
        dialog = nullptr;
        if (!going)
            return;
        // Uses the dialog's own cast, else the script's; plain delete is left for when both are
        // null. A dialog that has just left its cast thus still goes through SafeDelete.
        if (Cast* in = going->GetCast() ? going->GetCast() : cast)
            in->SafeDelete(going);
        else
            delete going;
    }

    ConfigFileEnterNameDialog* enterName = nullptr;
    ConfigFileDeleteNameDialog* deleteName = nullptr;
    ConfigFileHighDetailDialog* highDetail = nullptr;
    ConfigFileTellAFriendDialog* tellAFriend = nullptr;
    CastMember* children[kChildDialogs] = {};
    bool locations = false, ratings = false;
    CastMemberText* playerLine = nullptr;
    CastMemberText* ratingLine = nullptr;
    Music* music = nullptr;
    Sound* sliderSound = nullptr;
    Cast* cast = nullptr;
    int variant = -1;

private:
    Log* _log;
};

class FakePlayers : public PlayerList {
public:
    explicit FakePlayers(Log* log) : _log(log) {}
    // Hands back names in the order the test filled them, additions last; nothing is sorted here.
    std::vector<std::u16string> GetSortedPlayers() override { return names; }
    NameCheck CheckPlayerName(const std::u16string& name) override
    {
        // count comes first because operator[] would insert an entry for a name that is not there.
        return refused.count(name) ? refused[name] : NameCheck::kOk;
    }
    NameCheck AddPlayer(const std::u16string& name) override
    {
        // A refused name is logged and left out of names, and the caller gets the reason the test
        // stored. An accepted one is appended without a look for duplicates.
        if (CheckPlayerName(name) != NameCheck::kOk) {
            _log->push_back("players refused " + Narrow(name));
            return refused[name];
        }
        names.push_back(name);
        _log->push_back("players add " + Narrow(name));
        return NameCheck::kOk;
    }
    void AddLocation(const std::u16string& name, const std::u16string& location) override
    {
        _log->push_back("players location " + Narrow(name) + " '" + Narrow(location) + "'");
    }
    void AddRating(const std::u16string& name, int rating) override
    {
        // This is only logged: ratings stays as the test set it, so GetPlayerRating does not
        // return a rating added here. AddLocation works the same way.
        _log->push_back("players rating " + Narrow(name) + " " + std::to_string(rating));
    }
    bool DeletePlayer(const std::u16string& name, bool withFiles) override
    {
        // Logged before the search, so deleting an unknown name leaves a line too and then returns
        // false. Of equal names the first is erased.
        _log->push_back("players delete " + Narrow(name) + (withFiles ? " with files" : " without files"));
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end())
            return false;
        names.erase(it);
        return true;
    }
    void SetCurrentPlayer(const std::u16string& name) override { current = name; }
    const std::u16string& GetCurrentPlayer() const override { return current; }
    std::u16string GetPlayerRating(const std::u16string& name) override
    {
        return ratings.count(name) ? ratings[name] : u"1500";
    }
    std::u16string GetPlayerLocation(const std::u16string& name) override
    {
        return locations.count(name) ? locations[name] : u"????";
    }

    std::vector<std::u16string> names;
    std::u16string current;
    std::map<std::u16string, std::u16string> ratings, locations;
    std::map<std::u16string, NameCheck> refused; // names the list cannot store, and why

private:
    Log* _log;
};

class FakeFramework : public DialogServices {
public:
    explicit FakeFramework(Log* log) : _log(log) {}
    int SetVolumeSounds(int v) override
    {
        _log->push_back("sounds volume " + std::to_string(v));
        return v;
    }
    int SetVolumeMusic(int v) override
    {
        _log->push_back("music volume " + std::to_string(v));
        return v;
    }
    void SetHighDetail(bool on) override { _log->push_back(std::string("high detail ") + (on ? "on" : "off")); }
    void SetPlayerName(const std::u16string& name) override { _log->push_back("player name '" + Narrow(name) + "'"); }
    ImeHandler* GetImeHandler() override { return ime; }
    ImeHandler* ime = nullptr;

private:
    Log* _log;
};

// Records every send; its status is the test's to set.
class FakeRelay : public MailRelay {
public:
    void SendMail(const std::u16string& from, const std::u16string& to) override
    {
        sent.push_back({from, to});
        // Overwrites whatever status the test set before, so an answer has to be set after the
        // send. Until then the mail stays on its way.
        status = Status::Sending;
    }
    Status GetMailStatus() override { return status; }
    std::vector<std::pair<std::u16string, std::u16string>> sent;
    Status status = Status::Idle;
};

// The dialog fixture with the test font beside the descriptions and the fakes installed.
class StandardDialogFixture : public DialogFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DialogFixture::SetUp());
        std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "DejaVuSans.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        services.mailRelay = &relay;
        services.mainManager = manager.get();
        DialogServices::Install(&framework);
        script.cast = cast;
    }
    void TearDown() override
    {
        // The dialogs go before the descriptions whose fonts and pictures they show.
        for (CastMember*& child : script.children)
            script.Dispose(child);
        // Ends the frame so that the dialogs just passed to SafeDelete are gone before the owned
        // ones are looked at.
        cast->EndAnimationCycle();
        for (CastMember* d : owned) {
            // Dialogs still in the cast are left to DestroyCastMembers below; deleting them here
            // as well would free them twice.
            if (!cast->Contains(d))
                delete d;
        }
        owned.clear();
        cast->DestroyCastMembers(nullptr);
        DialogServices::Uninstall(&framework);
        descriptions.clear();
        DialogFixture::TearDown();
    }

    // A description read from its fixture (through an override file written by the test when
    // given: its keys come first, the fixture's fill in the rest).
    template <class D>
    D* Load(const std::string& fixture, const std::string& overrides = "")
    {
        ConfigFile* parent = nullptr;
        std::u16string file = Description(fixture);
        if (!overrides.empty()) {
            // The fixture becomes the parent and the override file the description itself. If
            // dhighdetail.cfg is the first load, the stored parent makes size() 1 and the file is
            // override-1-dhighdetail.cfg. The count grows with each load, so names do not collide
            // within a test.
            descriptions.push_back(std::make_unique<ConfigFile>(file));
            parent = descriptions.back().get();
            const std::string name = "override-" + std::to_string(descriptions.size()) + "-" + fixture;
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before D reads it.
            std::ofstream(name) << overrides;
            file = TextConvert::FromUtf8(name);
        }
        auto* d = new D(file, parent, false);
        descriptions.emplace_back(d);
        return d;
    }

    // A press and release in the middle of an item.
    void ClickItem(CastMemberDialog* d, DialogItem* item)
    {
        ASSERT_NE(item, nullptr);
        // Item positions are relative to the dialog. A frame of 60 x 28 is clicked at 30,14; an
        // item without a frame size counts as 2 x 2 and is clicked one pixel in from its corner.
        const int w = std::max(2, item->GetFrameWidth()), h = std::max(2, item->GetFrameHeight());
        Click(d->GetX() + item->GetX() + w / 2, d->GetY() + item->GetY() + h / 2);
    }
    void ClickId(CastMemberDialog* d, int id) { ClickItem(d, d->GetItemByID(id)); }
    void TypeInto(CastMemberDialog* d, DialogItem* input, const std::string& text)
    {
        ClickItem(d, input);
        Type(text);
    }

    // log lives in the base class, so it is built before these fakes take its address and outlives
    // them.
    FakeScript script{&log};
    FakePlayers players{&log};
    FakeFramework framework{&log};
    FakeRelay relay;
    std::vector<std::unique_ptr<ConfigFile>> descriptions;
};

// The audio device on SDL's dummy driver while it lives, with named sounds of the test's own.
class AudioOn {
public:
    explicit AudioOn(const std::vector<std::u16string>& names)
    {
        // The device is opened only if the subsystem started. The sounds are made either way, so a
        // test has to look at ok first.
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Audio::Open(512, 22050, AUDIO_S16SYS, 2);
        for (const std::u16string& name : names) {
            sounds.push_back(std::make_unique<Sound>(
                TextConvert::FromUtf8(orvex_test::DataPath("audio/blip.wav")), false));
            table[name] = sounds.back().get();
        }
        Sound::RegisterSounds(table);
    }
    ~AudioOn()
    {
        // Order matters: playing channels stop before the sounds they read are freed, the table is
        // unregistered while its pointers still hold, and the device closes before its subsystem
        // quits.
        Channel::StopAll();
        Sound::UnRegisterSounds(table);
        sounds.clear();
        Channel::Allocate(0);
        Audio::Close();
        Channel::DeleteGlobals();
        Sound::DeleteGlobals();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Channels playing now.
    static int Playing() { return Mix_Playing(-1); }

    bool ok = false;
    std::vector<std::unique_ptr<Sound>> sounds;
    Sound::SoundMap table;
};

// The entries of the log that begin with the prefix.
inline Log Only(const Log& log, const std::string& prefix)
{
    Log out;
    for (const std::string& line : log) {
        // rfind from position 0 can match only at the start: "players " keeps "players add Mia"
        // and drops "script deleted Mia". An empty prefix keeps all lines.
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    }
    return out;
}

} // namespace dialog_test
