# Picture decoding, picture handles and the resource pack.
target_sources(vane_tests PRIVATE
  ../memory_file.cpp picture_encoders.cpp image_fixtures.cpp
  image_decode_test.cpp image_handle_test.cpp resource_pack_test.cpp)
find_package(ZLIB REQUIRED)
target_link_libraries(vane_tests PRIVATE ZLIB::ZLIB)
