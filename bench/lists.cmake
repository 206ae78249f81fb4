# A list field of a million elements: shown and saved against reading its
# record file.
add_executable(lists_bench ${CMAKE_CURRENT_LIST_DIR}/lists_bench.cpp)
target_link_libraries(lists_bench PRIVATE didevu_editors benchmark::benchmark)
