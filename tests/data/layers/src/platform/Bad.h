#pragma once
#include "core/Debug.h"
#include "platform/AtomicFile.h"
#include "graphics/Canvas.h"
