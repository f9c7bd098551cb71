#pragma once
#include "graphics/Image.h"
#include "dialogs/Dialog.h"
