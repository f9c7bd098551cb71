#pragma once
// Helpers of the movie tests: writing PNG pictures, running the movie tool, choosing and
// loading a movie kit for one test, application services with switchable detail, size and
// settings, and saving screenshots for a person to look at.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/ConfigFileGame.h"

namespace orvex_test {

// A PNG of width x height pixels whose colour 0xAARRGGBB at (x, y) the function gives.
bool WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& pixel);

// Runs orvex-swf with the arguments; the exit status, and what it printed in output.
int RunSwfTool(const std::vector<std::string>& args, std::string* output = nullptr);

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Saves a 32-bit picture (top row first, 0xAARRGGBB) as build/screenshots/<name>.bmp.
void SaveScreenshot(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels);

// Loads the named kit for the life of the object and frees it after.
class KitScope {
public:
    explicit KitScope(const std::string& kit);
    ~KitScope();
    KitScope(const KitScope&) = delete;
    KitScope& operator=(const KitScope&) = delete;
    bool Loaded() const { return _loaded; }

private:
    bool _loaded = false;
};

// Registered for its life: high detail, the application's size and "game.cfg" as the test sets.
class MovieServices : public AppServices {
public:
    MovieServices() { AppServices::Register(this); }
    ~MovieServices() override { AppServices::Unregister(this); }
    bool GetHighDetail() override { return highDetail; }
    int GetAppWidth() override { return width; }
    int GetAppHeight() override { return height; }
    ConfigFileGame* GetGameConfig() const override { return settings.get(); }
    // Reads "game.cfg" with the given [game] lines.
    void UseSettings(const std::string& gameLines) {
        std::ofstream("game.cfg") << "[game]\n" << gameLines << "\n";
        settings = std::make_unique<ConfigFileGame>(u"game.cfg");
    }

    bool highDetail = true;
    int width = 800;
    int height = 600;
    std::unique_ptr<ConfigFileGame> settings;
};

} // namespace orvex_test
