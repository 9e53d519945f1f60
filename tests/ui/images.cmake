# Picture decoding, picture handles and the resource pack.
target_sources(vane_tests PRIVATE
  image_fixtures.cpp
  image_decode_test.cpp image_handle_test.cpp resource_pack_test.cpp)
