# Run at install time: copies beside the installed programs every DLL they
# import, directly or through another copied DLL, that the cross compiler's
# runtime provides (libstdc++, libgcc, winpthread). DLLs of Windows itself
# are not found there and stay out.
# In: DIDEVU_OBJDUMP, DIDEVU_CXX; the install prefix of this run.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(GLOB pending "${root}/*.exe")
set(seen "")
while(pending)
  list(POP_FRONT pending binary)
  execute_process(COMMAND "${DIDEVU_OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE dump
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot read the import table of ${binary}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" key)
    list(FIND seen "${key}" at)
    if(NOT at EQUAL -1)
      continue()
    endif()
    list(APPEND seen "${key}")
    execute_process(COMMAND "${DIDEVU_CXX}" -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
      file(INSTALL "${found}" DESTINATION "${root}")
      list(APPEND pending "${root}/${dll}")
    endif()
  endforeach()
endwhile()
