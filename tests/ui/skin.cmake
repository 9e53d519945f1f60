# The built-in skin packs: layout, picture sizes and golden home backgrounds.
find_package(PNG REQUIRED)
target_sources(vane_tests PRIVATE skin_test.cpp)
target_link_libraries(vane_tests PRIVATE PNG::PNG)
set_source_files_properties(skin_test.cpp TARGET_DIRECTORY vane_tests PROPERTIES
  COMPILE_DEFINITIONS VANE_SKIN_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/golden")
