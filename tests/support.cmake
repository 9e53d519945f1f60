# The test helpers that the fuzz seeders and replayers use as well: an
# in-memory file, picture encoders, courseware held in memory and the audio
# fixtures. Built once and linked by both.
find_package(ZLIB REQUIRED)
add_library(vane_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/memory_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/picture_encoders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/course/stored_course.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio/audio_fixtures.cpp)
target_include_directories(vane_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vane_test_support PUBLIC vane_core ZLIB::ZLIB)
target_compile_definitions(vane_test_support PRIVATE
  VANE_AUDIO_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/audio/fixtures")
vane_warnings(vane_test_support)
