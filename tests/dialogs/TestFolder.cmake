# The window test reads its window back through the Composite extension, whatever other test
# windows lie over it.
pkg_check_modules(XCOMPOSITE REQUIRED IMPORTED_TARGET xcomposite)
target_link_libraries(${target} PRIVATE PkgConfig::XCOMPOSITE)
# The window test of the standard dialogs shows the game's own data set.
set(program_dir "${ORVEX_PROGRAM_DIR}")
if(NOT program_dir)
  set(program_dir ${CMAKE_BINARY_DIR}/bin)
endif()
target_compile_definitions(${target} PRIVATE ORVEX_PROGRAM_DIR="${program_dir}")
add_dependencies(${target} orvex_data)
