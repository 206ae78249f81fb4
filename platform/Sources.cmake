# Registry, processes and short paths join the platform library; the Qt
# prompts are a library of their own so that the logic never links Qt.
target_sources(didevu_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WineRegFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WineRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WineServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Win32Registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShortPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessPosix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProcessWin32.cpp
)

if(DIDEVU_GUI)
  add_library(didevu_platform_qt STATIC ${CMAKE_CURRENT_LIST_DIR}/QtPrompts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtTranslation.cpp ${CMAKE_CURRENT_LIST_DIR}/QtIcons.cpp)
  target_link_libraries(didevu_platform_qt PUBLIC didevu_platform Qt6::Widgets)
  # Our drawings: the program's icon and the fallbacks of the themed icons,
  # named after the theme's names. SVG needs Qt's SVG plugins at run time.
  qt_add_resources(didevu_platform_qt didevu_icons PREFIX /didevu/icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/icons
    FILES ${CMAKE_CURRENT_LIST_DIR}/icons/didevu.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/go-up.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/folder.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/text-x-generic.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/package-x-generic.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/x-office-document.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/drive-harddisk.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/accessories-text-editor.svg
          ${CMAKE_CURRENT_LIST_DIR}/icons/media-playback-start.svg)
endif()
