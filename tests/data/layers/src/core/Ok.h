#pragma once
#include <SDL/SDL.h>
#include "core/Debug.h"
#include "platform/AtomicFile.h"
// #include "shell/Framework.h" (a comment, not an include)
