# Run by cmake --install (the variables come from data/CMakeLists.txt). Installs exactly the
# files of the data set, as the build's lists name them (the generator's, the movie tool's
# and the copied text files), never what a run left in the program folder (companions, logs,
# players); then links the data set's top folders and files into the program's folder, where
# the game looks for them.
#   ORVEX_FROM              the build's program folder
#   ORVEX_LISTS             the lists of generated files
#   ORVEX_OPTIONAL_LISTS    the same, where a build may make none (the movies without the tool)
#   ORVEX_TEXT_FILES        the copied files
#   ORVEX_DATA_DEST         the data set's folder below the prefix
#   ORVEX_PROGRAM_DEST      the program's folder below the prefix (empty: no links)
#   ORVEX_DATA_FROM_PROGRAM the data set's folder as seen from the program's folder
set(files ${ORVEX_TEXT_FILES})
foreach(list IN LISTS ORVEX_LISTS)
  if(NOT EXISTS "${list}")
    message(FATAL_ERROR "${list} is missing: build the data set before installing it")
  endif()
  file(STRINGS "${list}" listed)
  list(APPEND files ${listed})
endforeach()
foreach(list IN LISTS ORVEX_OPTIONAL_LISTS)
  if(EXISTS "${list}")
    file(STRINGS "${list}" listed)
    list(APPEND files ${listed})
  endif()
endforeach()
list(REMOVE_DUPLICATES files)

set(top)
foreach(rel IN LISTS files)
  get_filename_component(dir "${rel}" DIRECTORY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ORVEX_DATA_DEST}/${dir}" TYPE FILE
       FILES "${ORVEX_FROM}/${rel}" MESSAGE_NEVER)
  string(REGEX REPLACE "/.*" "" first "${rel}")
  list(APPEND top "${first}")
endforeach()
list(LENGTH files count)
message(STATUS "Installed the data set: ${count} files in ${CMAKE_INSTALL_PREFIX}/${ORVEX_DATA_DEST}")

if(ORVEX_PROGRAM_DEST)
  list(REMOVE_DUPLICATES top)
  set(program "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ORVEX_PROGRAM_DEST}")
  file(MAKE_DIRECTORY "${program}")
  foreach(entry IN LISTS top)
    file(REMOVE "${program}/${entry}")
    file(CREATE_LINK "${ORVEX_DATA_FROM_PROGRAM}/${entry}" "${program}/${entry}" SYMBOLIC)
  endforeach()
  message(STATUS "Linked the data set into ${program}")
endif()
