# The game's tests link the game library.
target_link_libraries(${target} PRIVATE orvex_game)

# JPEG 2000 fixtures, encoded by opj_compress (libopenjp2-tools) from small text pictures.
find_program(OPJ_COMPRESS opj_compress REQUIRED)
set(J2K_FIXTURES ${CMAKE_CURRENT_BINARY_DIR}/game-fixtures/j2k)
file(MAKE_DIRECTORY ${J2K_FIXTURES})
string(REPEAT "0 " 16384 wide_row)
string(REPEAT "0 " 16383 almost_wide_row)
set(j2k_sources
  "grey.pgm|P2\n2 1\n255\n0 128\n"
  "red.ppm|P3\n1 1\n255\n255 0 0\n"
  "rgb.ppm|P3\n2 2\n255\n255 0 0  0 255 0\n0 0 255  10 20 30\n"
  "wide.pgm|P2\n16384 1\n255\n${wide_row}\n"
  "almost_wide.pgm|P2\n16383 1\n255\n${almost_wide_row}\n"
  "tall.pgm|P2\n1 16384\n255\n${wide_row}\n"
  "grey16.pgm|P2\n2 1\n65535\n0 40000\n"
  "grey4x4.pgm|P2\n4 4\n255\n0 16 32 48 64 80 96 112 128 144 160 176 192 208 224 240\n")
foreach(entry ${j2k_sources})
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} name)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 content)
  file(CONFIGURE OUTPUT ${J2K_FIXTURES}/${name} CONTENT "${content}" @ONLY)
endforeach()
# output|source|extra options
set(j2k_outputs
  "grey.jp2|grey.pgm|" "grey.j2k|grey.pgm|" "red.jp2|red.ppm|" "rgb.j2k|rgb.ppm|"
  "wide.j2k|wide.pgm|" "almost_wide.j2k|almost_wide.pgm|" "tall.j2k|tall.pgm|"
  "grey16.jp2|grey16.pgm|" "subsampled.j2k|grey4x4.pgm|-s|2,2")
set(j2k_files)
foreach(entry ${j2k_outputs})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 out)
  list(GET parts 1 source)
  list(LENGTH parts count)
  set(extra)
  if(count GREATER 2)
    list(SUBLIST parts 2 -1 extra)
  endif()
  add_custom_command(OUTPUT ${J2K_FIXTURES}/${out}
    COMMAND ${OPJ_COMPRESS} -i ${J2K_FIXTURES}/${source} -o ${J2K_FIXTURES}/${out} -n 1 ${extra} > /dev/null
    DEPENDS ${J2K_FIXTURES}/${source}
    VERBATIM)
  list(APPEND j2k_files ${J2K_FIXTURES}/${out})
endforeach()
add_custom_target(game_j2k_fixtures DEPENDS ${j2k_files})
add_dependencies(${target} game_j2k_fixtures)
target_compile_definitions(${target} PRIVATE ORVEX_J2K_FIXTURES="${J2K_FIXTURES}")

# Screenshots that tests save for a person to look at.
target_compile_definitions(${target} PRIVATE ORVEX_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")

# The data set's scenes (tests/game/dataset): the program folder and the answers' click points
# beside it, made by the data target (data/CMakeLists.txt makes this program depend on it).
target_compile_definitions(${target} PRIVATE ORVEX_PROGRAM_DIR="${CMAKE_BINARY_DIR}/bin"
                                             ORVEX_CLICKS_DIR="${CMAKE_BINARY_DIR}/playthrough/clicks"
                                             ORVEX_PLAYTHROUGH_DIR="${CMAKE_BINARY_DIR}/playthrough")
