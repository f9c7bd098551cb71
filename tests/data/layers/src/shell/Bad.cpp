#include "dialogs/Dialog.h"
#include "sprites/Cast.h"
#include "game/flow/GameScript.h"
