# Import, find and the section table against their floors.
if(TARGET didevu_dataio AND TARGET didevu_demo)
  add_executable(dataio_bench ${CMAKE_CURRENT_LIST_DIR}/dataio_bench.cpp)
  target_link_libraries(dataio_bench PRIVATE didevu_dataio didevu_demo benchmark::benchmark)
endif()
