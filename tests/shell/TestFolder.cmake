# The program test of the screen flow runs the small program on the data set of the build.
add_dependencies(${target} orvex_data)
target_compile_definitions(${target} PRIVATE ORVEX_DATA_SET_DIR="${CMAKE_BINARY_DIR}/bin")
