# The text layout: building, view and words.
target_sources(vane_tests PRIVATE text_layout_test.cpp text_layout_view_test.cpp text_layout_words_test.cpp)
