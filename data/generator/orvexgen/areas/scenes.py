"""The search scenes: one step per location (areas/locations/), each writing the
location's pictures, data files and animation scripts, and its part of the
play-through's answers."""
from . import locations
from .locations import base
from ..lib import clipart

INPUTS = clipart.inputs(a for m in locations.ALL for a in m.ART.values())
DATA_INPUTS = ["cfg/images.cfg"]


def _step(module):
    def step(ctx):
        base.build(ctx, module)
    step.__name__ = "build_" + module.LOCATION
    step.weight = 6
    return step


STEPS = [_step(m) for m in locations.ALL]
