# The window test reads its window back through the Composite extension, whatever other test
# windows lie over it.
pkg_check_modules(XCOMPOSITE REQUIRED IMPORTED_TARGET xcomposite)
target_link_libraries(${target} PRIVATE PkgConfig::XCOMPOSITE)
