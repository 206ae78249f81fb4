# The section editor's logic: loading a section of 1,000 records, showing
# the 92-row race model, sorting 1,000 records.
add_executable(editors_bench ${CMAKE_CURRENT_LIST_DIR}/editors_bench.cpp)
target_link_libraries(editors_bench PRIVATE didevu_editors benchmark::benchmark)
