# The dialog framework: routing, modal runs, the text input and the search prompt.
target_sources(vane_tests PRIVATE dialog_base_test.cpp keypad_dialog_test.cpp)
