#pragma once
// "cfg/vendor.cfg": the distributor of the build. The framework reads it once at construction;
// a build without a distributor id does not start.
//
// What the framework needs is read here: [vendor] "name" and "canConnect". The main menu's two
// link buttons ([hostlink], [distlink]) are added with the menu's screens.
#include <string>

#include "core/ConfigFile.h"

class ConfigFileVendor : public ConfigFile {
public:
    explicit ConfigFileVendor(const std::u16string& path);
    ~ConfigFileVendor() override;

    // The distributor id, empty when the file names none.
    const std::u16string& GetVendorId() const { return _vendorId; }
    // The program may contact the update server (default yes).
    bool CanConnect() const { return _canConnect; }

private:
    std::u16string _vendorId;
    bool _canConnect = true;
};
