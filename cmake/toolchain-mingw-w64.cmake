# Cross-building the Windows programs on Debian with MinGW-w64
# (g++-mingw-w64-x86-64). The posix thread model is the one whose
# libstdc++ has std::thread and std::mutex.
#
#   cmake -S . -B build-win -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DDIDEVU_GUI=OFF
#
# Programs built here run on this machine through Wine (the tests, test
# discovery): see cmake/wine-run.sh for the prefix it uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DIDEVU_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(DIDEVU_MINGW_CXX NAMES ${DIDEVU_MINGW_TRIPLET}-g++-posix ${DIDEVU_MINGW_TRIPLET}-g++ REQUIRED)
find_program(DIDEVU_MINGW_CC NAMES ${DIDEVU_MINGW_TRIPLET}-gcc-posix ${DIDEVU_MINGW_TRIPLET}-gcc)
find_program(DIDEVU_MINGW_RC NAMES ${DIDEVU_MINGW_TRIPLET}-windres)
set(CMAKE_CXX_COMPILER ${DIDEVU_MINGW_CXX})
if(DIDEVU_MINGW_CC)
  set(CMAKE_C_COMPILER ${DIDEVU_MINGW_CC})
endif()
if(DIDEVU_MINGW_RC)
  set(CMAKE_RC_COMPILER ${DIDEVU_MINGW_RC})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${DIDEVU_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no MinGW DLL beside it: the C++ runtime, libgcc and
# winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs run through Wine, quietly, in the prefix cmake/wine-run.sh keeps
# (WINEPREFIX when set, else one beside the build).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
