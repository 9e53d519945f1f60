# Each reader's target; each concern appends its own lines.
vane_fuzz_reader(font_table)
# The audio sources (MP3, WAV, and MP3 in front of an embedded courseware).
vane_fuzz_reader(audio_source)

# The courseware container: header, base in both layouts, title, sub-blocks.
vane_fuzz_reader(course_container WRITER vane_qelgen)
vane_fuzz_reader(image)
vane_fuzz_reader(resource_pack)
vane_fuzz_reader(text)
vane_fuzz_reader(config)
vane_fuzz_reader(forwarded_path)
vane_fuzz_reader(device_paths)
# Listening course data: state, index, sentence records, timed words, cloze.
vane_fuzz_reader(listen_course WRITER vane_qelgen)
# Reading and sentence course data: chapters, layouts, windows, bookmarks, search.
vane_fuzz_reader(text_course WRITER vane_qelgen)

# Dictionaries and voice libraries: the word index, look-up, entries, cursor.
vane_fuzz_reader(dictionary WRITER vane_qelgen)
# Word-drill courseware: progress, lists, window, quiz choices, quick lists.
vane_fuzz_reader(drill_course WRITER vane_qelgen)
# Exam courseware: index, papers laid out by their op codes, answers.
vane_fuzz_reader(exam_course WRITER vane_qelgen)
target_sources(fuzz_exam_course_seeds PRIVATE marked_paper.cpp)
# Packages: the reader, and unpacking into a courseware folder.
vane_fuzz_reader(package WRITER vane_qelgen)
# The course index qelkj.dat.
vane_fuzz_reader(course_index WRITER vane_qelgen)
# The download centre: reply headers (seeded by our test server's replies)
# and the page cache's files as the rebuild reads them.
vane_fuzz_reader(response_header WRITER vane_netserver)
vane_fuzz_reader(page_cache WRITER vane_qelgen)
target_sources(fuzz_page_cache_seeds PRIVATE full_page.cpp)
# The whole program: scenarios, hostile starting states and scripts of steps
# on the headless host; the device must stay sound after every run.
vane_fuzz_seeder(fuzz_whole_program_seeds whole_program_seeds.cpp whole_program_input.cpp)
target_link_libraries(fuzz_whole_program_seeds PRIVATE vane_qelgen)
vane_fuzz_target(whole_program SOURCES whole_program_fuzz.cpp whole_program_input.cpp whole_program_files.cpp
  whole_program_host.cpp full_page.cpp marked_paper.cpp
  LIBS vane_qelgen SEEDER fuzz_whole_program_seeds)
# The query history and vocabulary book of qel.cfg.
vane_fuzz_reader(study_records)
# The courseware server's compiled pages, seeded by our page builder.
vane_fuzz_reader(compiled_page WRITER vane_qelgen)
target_sources(fuzz_compiled_page_seeds PRIVATE full_page.cpp)
# The background download's record in qelnet.cfg, seeded by the program's own writer.
vane_fuzz_reader(task_record)
# The server's reply naming the next download, seeded by our server's writer.
vane_fuzz_reader(next_download WRITER vane_netserver)
# A server action's reply, seeded by our demo server's writer.
vane_fuzz_reader(action_reply WRITER vane_qelgen)
# The settings file: keys, values, the request header and the community page.
vane_fuzz_reader(settings)
