#include "core/LogLock.h"
