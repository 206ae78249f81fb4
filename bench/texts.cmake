# The text editor: listing, opening a text, reading and writing RTF.
if(TARGET didevu_texts AND DIDEVU_GUI)
  add_executable(texts_bench ${CMAKE_CURRENT_LIST_DIR}/texts_bench.cpp)
  target_link_libraries(texts_bench PRIVATE didevu_texts benchmark::benchmark Qt6::Gui)
endif()
