# Keeps the layers one-way: a file under src/<layer> includes headers of the layers its rule
# allows and of no other. Run as
#   cmake -DSOURCE_DIR=<tree holding src/> -P CheckLayers.cmake
# It fails, naming each offending include, when there is one. With -DEXPECTED="<list>" it
# checks itself instead: it passes only when the offences found are exactly that list (each
# "<layer>/<file>: <header>").

cmake_minimum_required(VERSION 3.25)

# The rule table: what each folder under src/ may include. platform sits beside core and
# includes core only; shell takes anything under src/; the game (game/) may include anything
# and is not checked.
set(ALLOWED_core     core platform)
set(ALLOWED_platform platform core)
set(ALLOWED_graphics core platform graphics)
set(ALLOWED_sprites  core platform graphics sprites)
set(ALLOWED_dialogs  core platform graphics sprites dialogs)
set(ALLOWED_shell    core platform graphics sprites dialogs shell)
# Include prefixes that name a layer; other prefixes (SDL/, gtest/, ...) are not ours.
set(LAYERS core platform graphics sprites dialogs shell game)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<tree holding src/>")
endif()

set(found "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src"
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.inl"
     "${SOURCE_DIR}/src/*.c" "${SOURCE_DIR}/src/*.cc" "${SOURCE_DIR}/src/*.cpp")
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(file STREQUAL layer OR NOT DEFINED ALLOWED_${layer})
    list(APPEND found "${file}: no layer rule for its folder")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^/>\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" target "${header}")
    if(target IN_LIST LAYERS AND NOT target IN_LIST ALLOWED_${layer})
      list(APPEND found "${file}: ${header}")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECTED)
  list(SORT EXPECTED)
  if(NOT found STREQUAL EXPECTED)
    string(REPLACE ";" "\n  " f "${found}")
    string(REPLACE ";" "\n  " e "${EXPECTED}")
    message(FATAL_ERROR "CheckLayers self-check: found\n  ${f}\nexpected\n  ${e}")
  endif()
  message(STATUS "CheckLayers self-check: exactly the offences expected")
  return()
endif()

if(found)
  string(REPLACE ";" "\n  " f "${found}")
  message(FATAL_ERROR "Includes against the layers (core < graphics < sprites < dialogs < shell < game; "
                      "platform beside core):\n  ${f}")
endif()
list(LENGTH files count)
message(STATUS "CheckLayers: ${count} files keep to their layers")
