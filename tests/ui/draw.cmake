# Drawing routines: measuring, sprites, clock, title bar and text-view drawing.
target_sources(vane_tests PRIVATE draw_test.cpp text_view_draw_test.cpp)
