# The RTF reader and writer: plain C++, compiled in directly so the target
# needs neither Qt nor the editor's other libraries.
didevu_fuzzer(rtf_fuzz rtf_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/texts/RtfReader.cpp
  ${CMAKE_SOURCE_DIR}/texts/RtfWriter.cpp
  ${CMAKE_SOURCE_DIR}/texts/CodePages.cpp)
