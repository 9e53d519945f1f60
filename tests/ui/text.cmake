# System fonts, font tables and the text painter.
target_sources(vane_tests PRIVATE font_table_test.cpp text_painter_test.cpp system_font_test.cpp)
target_sources(vane_tests PRIVATE display_transform_test.cpp)
