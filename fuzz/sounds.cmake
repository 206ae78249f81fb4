# The sound list codec and the JSON form of a sound list.
didevu_fuzzer(soundlist_fuzz soundlist_fuzz.cpp)
target_link_libraries(soundlist_fuzz PRIVATE didevu_sounds)
