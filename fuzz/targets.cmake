# Each reader's target; each concern appends its own lines.
vane_fuzz_seeder(fuzz_font_table_seeds font_table_seeds.cpp)
vane_fuzz_target(font_table SOURCES font_table_fuzz.cpp SEEDER fuzz_font_table_seeds)
