/*
 * Logs the call, flushes the log, then frees the asset's owned data.
 */
#include "graphics/Asset.h"

#include "core/LogLock.h"

void Asset::Delete() {
    {
        Debug log(u"Asset");
        log.DebugVar2(0, u"Asset::Delete() virtual function call");
        LogLock lock;
        Debug::DebugFlush();
    }
    _data.reset();
}
