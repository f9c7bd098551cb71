#include "sprites/Cast.h"
#include "shell/Application.h"
