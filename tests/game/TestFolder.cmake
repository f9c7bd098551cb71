# The game's tests link the game library.
target_link_libraries(${target} PRIVATE orvex_game)
