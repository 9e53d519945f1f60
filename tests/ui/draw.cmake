# Drawing routines: measuring, sprites, clock, title bar and text-view drawing.
target_sources(vane_tests PRIVATE draw_test.cpp text_view_draw_test.cpp)
# Title marquee and the scroll bar's range.
target_sources(vane_tests PRIVATE marquee_test.cpp)
