/*
 * Drives the screen flow frame by frame on a fake clock and records what happens for tests to
 * check. SetUp resets process-wide state and writes the fixture files, so a test can still edit
 * those with SetKey or set multiplayer before it calls Start, which builds the objects from them.
 * From then on time moves through Frame, and RunUntil, RunWhile and Run are loops around it.
 * Script hooks and dialog requests share one log in call order, while DoState feeds the timeline
 * that the query methods search.
 */
#include "FlowTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ShellTestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "shell/Application.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"
#include "sprites/WideScreenMode.h"
#include "support/TestEnv.h"

namespace flow_test {

// Even the default single frame gets a marker, two pixels wide at the left edge. For
// art/strip.bmp, 200 wide with 10 frames, the markers stand at x = 0, 20, ... 180, and their blue
// rises from 0 to 180, so frames can be told apart.
void WriteBmp(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b, int frames) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    const int frameW = frames > 0 ? w / frames : w;
    for (int f = 0; f < frames; ++f) {
        SDL_Rect column{static_cast<Sint16>(f * frameW), 0, 2, static_cast<Uint16>(h)};
        SDL_FillRect(s, &column, SDL_MapRGB(s->format, 255, 255, static_cast<Uint8>(f * 20)));
    }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

void WriteFixture() {
    shell_test::CopyStartupFixture();
    namespace fs = std::filesystem;
    // Overwriting lets these files win over same-named startup files and undoes edits left in the
    // folder by an earlier SetKey.
    fs::copy(orvex_test::DataPath("screens"), ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteBmp("art/splashbg.bmp", 800, 600, 200, 180, 150);
    WriteBmp("art/menubg.bmp", 800, 600, 90, 140, 90);
    WriteBmp("art/a.bmp", 40, 30, 200, 40, 40);
    WriteBmp("art/strip.bmp", 200, 20, 40, 40, 200, 10);
    WriteBmp("art/btn.bmp", 400, 40, 230, 200, 120, 4);
    WriteBmp("art/link.bmp", 200, 30, 120, 60, 30, 4);
    WriteBmp("art/cursor.bmp", 16, 16, 250, 250, 250);
    WriteBmp("art/loading.bmp", 100, 30, 20, 20, 20);
    WriteBmp("art/frame.bmp", 48, 48, 240, 230, 210);
}

// Matching is literal: the header must be the whole line, and the key must start its line with "="
// right behind it. Only the first match is replaced. A file that can't be read counts as empty and
// ends up with just the header and the key.
void SetKey(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    const std::string header = "[" + section + "]";
    bool inSection = false, done = false;
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '[') {
            // The section ends here without the key, so it goes in before the next header: adding
            // y=2 to [A] in "[A] x=1 [B]" gives "[A] x=1 y=2 [B]".
            if (inSection && !done) {
                out.push_back(key + "=" + value);
                done = true;
            }
            inSection = line == header;
        } else if (inSection && !done && line.compare(0, key.size() + 1, key + "=") == 0) {
            out.push_back(key + "=" + value);
            done = true;
            continue;
        }
        out.push_back(line);
    }
    if (!done) {
        // Still not done and outside the section means the header never turned up, since leaving
        // the section would have set done.
        if (!inSection) out.push_back(header);
        out.push_back(key + "=" + value);
    }
    std::ofstream write(file, std::ios::trunc);
    for (const std::string& line : out) write << line << "\n";
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<ConfigFile> FakeDialogs::LoadDescription(Description which, const std::u16string& file,
                                                         ConfigFile* parent, bool yield) {
    calls->push_back("describe " + std::to_string(static_cast<int>(which)));
    return MenuDialogs::LoadDescription(which, file, parent, yield);
}

CastMember* FakeDialogs::Open(const std::string& what, Cast* cast) {
    // Logged before the check, so a request that gets no member is recorded too.
    calls->push_back(what);
    if (!open || !cast) return nullptr;
    auto* member = new CastMember(cast, 100, 100, 1);
    member->Show();
    return member;
}

CastMember* FakeDialogs::ShowPlayAs(AppScript&, Cast* cast) { return Open("playas", cast); }
CastMember* FakeDialogs::ShowOptions(AppScript&, Cast* cast) { return Open("options", cast); }
CastMember* FakeDialogs::ShowRules(AppScript&, Cast* cast) { return Open("rules", cast); }

void FlowScript::DoState(int state) {
    // Calls 2, 3, 3, 5, 5 leave 2, 3, 5, 5 here, but onState runs for all five, so Count(3) on the
    // timeline gives 2.
    if (states.empty() || states.back() != state || state != 3) states.push_back(state);
    if (onState) onState(state);
    AnimatedAppScript::DoState(state);
}

// ---------------------------------------------------------------------------------------------

void FlowTest::SetUp() {
    Ticks::SetFake(10000);
    WideScreenMode::Reset();
    Application::quit = false;
    Application::quitCode = 0;
    Framework::_saveGameToLaunch.clear();
    WriteFixture();
}

void FlowTest::TearDown() {
    // The script goes first: its destructor waits for the loader, which may still be using the
    // framework and the log. A test that sets holdLoading must clear it before this point.
    script.reset();
    if (app) {
        app->_animationManager = nullptr;
        app->SetScript(nullptr);
    }
    main.reset();
    app.reset();
    WideScreenMode::Reset();
    Ticks::ClearFake();
    Application::quit = false;
    Application::quitCode = 0;
    Framework::_saveGameToLaunch.clear();
    AppScript::SetMultiline(0, u"");
}

void FlowTest::Start() {
    app = multiplayer ? std::make_unique<MultiplayerFramework>() : std::make_unique<FlowFramework>();
    Rectangle::SetScreenWH(800, 600);
    SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
    // A failed assertion returns from Start only; the calling test carries on with main and script
    // null.
    ASSERT_NE(screen, nullptr);
    main = std::make_unique<AnimationManager>(app.get(), screen, false, true);
    app->_animationManager = main.get();
    script = std::make_unique<FlowScript>(app.get(), main->GetGameTime(), &log);
    auto fake = std::make_unique<FakeDialogs>(&log);
    // Taken before the move empties fake; the pointer is good only as long as the script keeps its
    // dialogs.
    dialogs = fake.get();
    script->SetMenuDialogs(std::move(fake));
    main->SetScript(script.get());
    script->onState = [this](int state) { timeline.emplace_back(state, Ticks::Now()); };
}

void FlowTest::Frame(unsigned ms) {
    Ticks::AdvanceFake(ms);
    app->DoIt();
}

bool FlowTest::RunUntil(int state, unsigned maxMs) {
    // Only entries added from here on count, so an earlier visit to the state doesn't end the wait
    // at once.
    const size_t from = timeline.size();
    auto entered = [&] {
        for (size_t i = from; i < timeline.size(); ++i)
            if (timeline[i].first == state) return true;
        return false;
    };
    // The bound is inclusive, so a maxMs of 0 still runs one frame.
    for (unsigned spent = 0; spent <= maxMs; spent += 16) {
        Frame(16);
        if (entered()) return true;
        if (Application::quit) return false;
        // A loader works in real time.
        if (script->_menuLoader || script->_gameLoader) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool FlowTest::RunWhile(const std::function<bool()>& condition) {
    // Real time, because the fake clock moves only with the frames and says nothing about how long
    // a thread has had.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void FlowTest::Run(unsigned ms) {
    // Rounds up to whole frames: 100 ms runs 7 frames, or 112 ms.
    for (unsigned spent = 0; spent < ms; spent += 16) Frame(16);
}

bool FlowTest::Entered(int state) const { return Count(state) > 0; }

int FlowTest::Count(int state) const {
    int n = 0;
    for (const auto& entry : timeline) n += entry.first == state ? 1 : 0;
    return n;
}

unsigned FlowTest::EnteredAt(int state) const {
    for (const auto& entry : timeline)
        if (entry.first == state) return entry.second;
    // 0 can stand for "not entered" because the fake clock starts at 10000.
    return 0;
}

bool FlowTest::Has(const std::vector<std::string>& log, const std::string& entry) {
    for (const std::string& e : log)
        if (e == entry) return true;
    return false;
}

} // namespace flow_test
