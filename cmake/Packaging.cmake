# What an installation holds, and the packages CPack makes of it:
#   Linux: a Debian package "didevu" (the editor, didevu-cli, the stand-in
#          archive tool, the desktop entry and icon, the licence and README);
#   Windows (the command-line build): a zip of didevu-cli.exe, resbuild.exe,
#          the MinGW runtime DLLs they load, the licence and README.
include(GNUInstallDirs)

set(DIDEVU_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/didevu)

if(WIN32)
  # One portable folder, with resbuild.exe beside the command line as the
  # settings' program folder expects it.
  install(TARGETS didevu-cli resbuild RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
  # The DLLs the programs import from the cross compiler's runtime (none when
  # it is linked statically), found by reading their import tables.
  find_program(DIDEVU_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump objdump)
  install(CODE "
    set(DIDEVU_OBJDUMP \"${DIDEVU_OBJDUMP}\")
    set(DIDEVU_CXX \"${CMAKE_CXX_COMPILER}\")
    include(\"${CMAKE_CURRENT_LIST_DIR}/InstallMinGwRuntime.cmake\")")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  install(TARGETS didevu-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The editor keeps DiDevu.ini and its trees in its program folder, so it
  # runs from a folder of the user's own; the launcher in bin/ puts the
  # installed editor there (see app/didevu-launcher.sh).
  set(DIDEVU_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/didevu)
  install(TARGETS resbuild RUNTIME DESTINATION ${DIDEVU_PROGRAM_DIR})
  if(TARGET didevu)
    install(TARGETS didevu RUNTIME DESTINATION ${DIDEVU_PROGRAM_DIR})
    configure_file(${CMAKE_SOURCE_DIR}/app/didevu-launcher.sh ${CMAKE_BINARY_DIR}/didevu-launcher @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/didevu-launcher DESTINATION ${CMAKE_INSTALL_BINDIR}
            RENAME didevu)
    install(FILES ${CMAKE_SOURCE_DIR}/app/didevu.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/platform/icons/didevu.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${DIDEVU_DOC_DIR})
  # Debian looks for a package's licence under this name.
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${DIDEVU_DOC_DIR} RENAME copyright)
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_PACKAGE_NAME didevu)
set(CPACK_PACKAGE_VENDOR "The Didevu developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the data files of the game Duskmoor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(DIDEVU_MAINTAINER "The Didevu developers <maintainers@users.noreply.c-seed-5bd4c234.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DIDEVU_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Unpacks the game's record databases into source trees (one folder per\n\
section, one file per record), edits records in typed name/value grids\n\
with checks, creates records from templates, builds the databases and\n\
the game's .res archives back, and edits the game's text resources.\n\
didevu-cli does the same from the command line for mod build scripts.")
# The libraries the programs link are found by dpkg-shlibdeps; the SVG
# plugins that draw the icons are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")

include(CPack)
