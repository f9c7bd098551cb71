#pragma once
// Helpers of the movie tests: writing PNG pictures, running the movie tool, choosing and
// loading a movie kit for one test, and saving screenshots for a person to look at.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

} // namespace orvex_test
