# The RTF reader and writer: plain C++, compiled in directly so the target
# needs neither Qt nor the editor's other libraries.
didevu_fuzzer(rtf_fuzz rtf_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/texts/RtfReader.cpp
  ${CMAKE_SOURCE_DIR}/texts/RtfWriter.cpp
  ${CMAKE_SOURCE_DIR}/texts/CodePages.cpp)

# The filter list and plain-text decoding, compiled in the same way.
didevu_fuzzer(texts_fuzz texts_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/texts/FilterList.cpp
  ${CMAKE_SOURCE_DIR}/texts/PlainText.cpp
  ${CMAKE_SOURCE_DIR}/texts/CodePages.cpp)
