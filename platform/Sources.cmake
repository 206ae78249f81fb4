# Registry, processes and short paths join the platform library; the Qt
# prompts are a library of their own so that the logic never links Qt.
target_sources(didevu_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WineRegFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WineRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Win32Registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShortPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessPosix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessWin32.cpp
)

if(DIDEVU_GUI)
  add_library(didevu_platform_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/QtPrompts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtTranslation.cpp)
  target_link_libraries(didevu_platform_qt PUBLIC didevu_platform Qt6::Widgets)
endif()
