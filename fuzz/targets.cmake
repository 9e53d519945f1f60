# Each reader's target; each concern appends its own lines.
vane_fuzz_seeder(fuzz_font_table_seeds font_table_seeds.cpp)
vane_fuzz_target(font_table SOURCES font_table_fuzz.cpp SEEDER fuzz_font_table_seeds)
# The audio sources (MP3, WAV, and MP3 in front of an embedded courseware).
vane_fuzz_seeder(fuzz_audio_source_seeds audio_source_seeds.cpp)
vane_fuzz_target(audio_source SOURCES audio_source_fuzz.cpp SEEDER fuzz_audio_source_seeds)

# The courseware container: header, base in both layouts, title, sub-blocks.
vane_fuzz_seeder(fuzz_course_container_seeds course_container_seeds.cpp)
target_link_libraries(fuzz_course_container_seeds PRIVATE vane_qelgen)
vane_fuzz_target(course_container SOURCES course_container_fuzz.cpp SEEDER fuzz_course_container_seeds)
vane_fuzz_seeder(fuzz_image_seeds image_seeds.cpp)
vane_fuzz_target(image SOURCES image_fuzz.cpp SEEDER fuzz_image_seeds)
vane_fuzz_seeder(fuzz_resource_pack_seeds resource_pack_seeds.cpp)
vane_fuzz_target(resource_pack SOURCES resource_pack_fuzz.cpp SEEDER fuzz_resource_pack_seeds)
vane_fuzz_seeder(fuzz_text_seeds text_seeds.cpp)
vane_fuzz_target(text SOURCES text_fuzz.cpp SEEDER fuzz_text_seeds)
vane_fuzz_seeder(fuzz_config_seeds config_seeds.cpp)
vane_fuzz_target(config SOURCES config_fuzz.cpp SEEDER fuzz_config_seeds)
vane_fuzz_seeder(fuzz_forwarded_path_seeds forwarded_path_seeds.cpp)
vane_fuzz_target(forwarded_path SOURCES forwarded_path_fuzz.cpp SEEDER fuzz_forwarded_path_seeds)
vane_fuzz_seeder(fuzz_device_paths_seeds device_paths_seeds.cpp)
vane_fuzz_target(device_paths SOURCES device_paths_fuzz.cpp SEEDER fuzz_device_paths_seeds)
# Listening course data: state, index, sentence records, timed words, cloze.
vane_fuzz_seeder(fuzz_listen_course_seeds listen_course_seeds.cpp)
target_link_libraries(fuzz_listen_course_seeds PRIVATE vane_qelgen)
vane_fuzz_target(listen_course SOURCES listen_course_fuzz.cpp SEEDER fuzz_listen_course_seeds)
# Reading and sentence course data: chapters, layouts, windows, bookmarks, search.
vane_fuzz_seeder(fuzz_text_course_seeds text_course_seeds.cpp)
target_link_libraries(fuzz_text_course_seeds PRIVATE vane_qelgen)
vane_fuzz_target(text_course SOURCES text_course_fuzz.cpp SEEDER fuzz_text_course_seeds)

# Dictionaries and voice libraries: the word index, look-up, entries, cursor.
vane_fuzz_seeder(fuzz_dictionary_seeds dictionary_seeds.cpp)
target_link_libraries(fuzz_dictionary_seeds PRIVATE vane_qelgen)
vane_fuzz_target(dictionary SOURCES dictionary_fuzz.cpp SEEDER fuzz_dictionary_seeds)
# Word-drill courseware: progress, lists, window, quiz choices, quick lists.
vane_fuzz_seeder(fuzz_drill_course_seeds drill_course_seeds.cpp)
target_link_libraries(fuzz_drill_course_seeds PRIVATE vane_qelgen)
vane_fuzz_target(drill_course SOURCES drill_course_fuzz.cpp SEEDER fuzz_drill_course_seeds)
# Exam courseware: index, papers laid out by their op codes, answers.
vane_fuzz_seeder(fuzz_exam_course_seeds exam_course_seeds.cpp)
target_link_libraries(fuzz_exam_course_seeds PRIVATE vane_qelgen)
vane_fuzz_target(exam_course SOURCES exam_course_fuzz.cpp SEEDER fuzz_exam_course_seeds)
# Packages: the reader, and unpacking into a courseware folder.
vane_fuzz_seeder(fuzz_package_seeds package_seeds.cpp)
target_link_libraries(fuzz_package_seeds PRIVATE vane_qelgen)
vane_fuzz_target(package SOURCES package_fuzz.cpp SEEDER fuzz_package_seeds)
# The course index qelkj.dat.
vane_fuzz_seeder(fuzz_course_index_seeds course_index_seeds.cpp)
target_link_libraries(fuzz_course_index_seeds PRIVATE vane_qelgen)
vane_fuzz_target(course_index SOURCES course_index_fuzz.cpp SEEDER fuzz_course_index_seeds)
# The download centre: reply headers (seeded by our test server's replies)
# and the page cache's files as the rebuild reads them.
vane_fuzz_seeder(fuzz_response_header_seeds response_header_seeds.cpp)
target_link_libraries(fuzz_response_header_seeds PRIVATE vane_netserver)
vane_fuzz_target(response_header SOURCES response_header_fuzz.cpp SEEDER fuzz_response_header_seeds)
vane_fuzz_seeder(fuzz_page_cache_seeds page_cache_seeds.cpp)
vane_fuzz_target(page_cache SOURCES page_cache_fuzz.cpp SEEDER fuzz_page_cache_seeds)
# The whole program: scenarios, hostile starting states and scripts of steps
# on the headless host; the device must stay sound after every run.
vane_fuzz_seeder(fuzz_whole_program_seeds whole_program_seeds.cpp whole_program_input.cpp)
target_link_libraries(fuzz_whole_program_seeds PRIVATE vane_qelgen)
vane_fuzz_target(whole_program SOURCES whole_program_fuzz.cpp whole_program_input.cpp whole_program_files.cpp
  whole_program_host.cpp
  LIBS vane_qelgen SEEDER fuzz_whole_program_seeds)
# The query history and vocabulary book of qel.cfg.
vane_fuzz_seeder(fuzz_study_records_seeds study_records_seeds.cpp)
vane_fuzz_target(study_records SOURCES study_records_fuzz.cpp SEEDER fuzz_study_records_seeds)
# The courseware server's compiled pages, seeded by our page builder.
vane_fuzz_seeder(fuzz_compiled_page_seeds compiled_page_seeds.cpp)
target_link_libraries(fuzz_compiled_page_seeds PRIVATE vane_qelgen)
vane_fuzz_target(compiled_page SOURCES compiled_page_fuzz.cpp SEEDER fuzz_compiled_page_seeds)
# The background download's record in qelnet.cfg, seeded by the program's own writer.
vane_fuzz_seeder(fuzz_task_record_seeds task_record_seeds.cpp)
vane_fuzz_target(task_record SOURCES task_record_fuzz.cpp SEEDER fuzz_task_record_seeds)
# The server's reply naming the next download, seeded by our server's writer.
vane_fuzz_seeder(fuzz_next_download_seeds next_download_seeds.cpp)
target_link_libraries(fuzz_next_download_seeds PRIVATE vane_netserver)
vane_fuzz_target(next_download SOURCES next_download_fuzz.cpp SEEDER fuzz_next_download_seeds)
# A server action's reply, seeded by our demo server's writer.
vane_fuzz_seeder(fuzz_action_reply_seeds action_reply_seeds.cpp)
target_link_libraries(fuzz_action_reply_seeds PRIVATE vane_qelgen)
vane_fuzz_target(action_reply SOURCES action_reply_fuzz.cpp SEEDER fuzz_action_reply_seeds)
# The settings file: keys, values, the request header and the community page.
vane_fuzz_seeder(fuzz_settings_seeds settings_seeds.cpp)
vane_fuzz_target(settings SOURCES settings_fuzz.cpp SEEDER fuzz_settings_seeds)
