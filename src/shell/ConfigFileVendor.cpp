#include "shell/ConfigFileVendor.h"

#include "core/StringUtils.h"

ConfigFileVendor::ConfigFileVendor(const std::u16string& path) : ConfigFile(path) {
    _typeName = u"ConfigFileVendor";
    SetName(u"ConfigFileVendor");
    _vendorId = StringUtils::Trim(Value(u"vendor", u"name", std::u16string()).Text());
    _canConnect = static_cast<double>(Value(u"vendor", u"canConnect", 1.0)) != 0.0;
}

ConfigFileVendor::~ConfigFileVendor() = default;
