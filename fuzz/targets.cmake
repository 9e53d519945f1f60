# Each reader's target; each concern appends its own lines.
vane_fuzz_seeder(fuzz_font_table_seeds font_table_seeds.cpp)
vane_fuzz_target(font_table SOURCES font_table_fuzz.cpp SEEDER fuzz_font_table_seeds)

# The courseware container: header, base in both layouts, title, sub-blocks.
vane_fuzz_seeder(fuzz_course_container_seeds course_container_seeds.cpp)
target_link_libraries(fuzz_course_container_seeds PRIVATE vane_qelgen)
vane_fuzz_target(course_container SOURCES course_container_fuzz.cpp SEEDER fuzz_course_container_seeds)
