# The whole-tree check and diff: a large tree of records that pass their checks.
add_executable(gen_review_tree ${CMAKE_CURRENT_LIST_DIR}/gen_review_tree.cpp)
target_link_libraries(gen_review_tree PRIVATE didevu_editors didevu_demo)
