#include "graphics/Canvas.h"
#include <shell/Framework.h>
  #  include "sprites/Cast.h"
