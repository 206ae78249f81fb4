# The sound list editor on a field of 1,000 sounds: decoding and encoding
# it, and opening the editor on it (the logic, and the dialog's two lists).
add_executable(sounds_bench ${CMAKE_CURRENT_LIST_DIR}/sounds_bench.cpp)
target_link_libraries(sounds_bench PRIVATE didevu_sounds benchmark::benchmark)
if(TARGET didevu_sounds_ui)
  target_link_libraries(sounds_bench PRIVATE didevu_sounds_ui)
  target_compile_definitions(sounds_bench PRIVATE DIDEVU_BENCH_SOUNDS_UI=1)
endif()
