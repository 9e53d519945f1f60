# The selection pop-up, the row text box and the text-view input.
target_sources(vane_tests PRIVATE row_text_box_test.cpp selection_popup_test.cpp text_view_input_test.cpp)
