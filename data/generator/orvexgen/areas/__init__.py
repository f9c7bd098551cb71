"""One module per area of the data set. `ALL` is the order in which they are built."""
from . import ui, sounds, splash, menu, game_ui, pets, mapscreen, journal, cutscenes, minigames, music, scenes, playthrough

ALL = [ui, sounds, splash, menu, game_ui, pets, mapscreen, journal, cutscenes, minigames, music, scenes, playthrough]
