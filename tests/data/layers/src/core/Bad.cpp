#include "core/Ok.h"
#include "graphics/Font.h"
#include "sprites/CueListener.h"
