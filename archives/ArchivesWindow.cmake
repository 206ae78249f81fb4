# The resource archives window and the pack and unpack option dialogs:
# behaviour in didevu_archives, widgets in didevu_archives_ui. Included by
# this folder's CMakeLists.txt after the driver's targets exist.
target_sources(didevu_archives PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ArchivesWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchiveOptions.cpp
)
# The window reads and saves the settings (app links the driver back; the
# two static libraries are linked around the cycle).
target_link_libraries(didevu_archives PUBLIC didevu_app)

if(DIDEVU_GUI)
  target_sources(didevu_archives_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArchivesWindowForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RbOptForms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArchivesWindowRegister.cpp
  )
endif()
