# The built-in skin packs: layout, picture sizes and golden home backgrounds.
find_package(PNG REQUIRED)
target_sources(vane_tests PRIVATE skin_test.cpp)
target_link_libraries(vane_tests PRIVATE PNG::PNG)
