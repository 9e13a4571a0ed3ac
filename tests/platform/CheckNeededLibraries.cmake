# cmake -DPROGRAM=<file> -DEXPECTED=<name> -DUNWANTED=<name> -P CheckNeededLibraries.cmake
# Fails when PROGRAM names a library UNWANTED among the shared libraries it
# needs itself (its NEEDED entries). EXPECTED must be among them, so that a
# listing that came out empty or changed its form cannot pass.
find_program(READELF readelf REQUIRED)
execute_process(COMMAND "${READELF}" --dynamic "${PROGRAM}" RESULT_VARIABLE result
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf ${PROGRAM} failed: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${listing}")
if(NOT needed MATCHES "${EXPECTED}")
    message(FATAL_ERROR "${EXPECTED} is not among the libraries ${PROGRAM} needs:\n${listing}")
endif()
if(needed MATCHES "${UNWANTED}")
    message(FATAL_ERROR "${PROGRAM} needs ${UNWANTED}:\n${needed}")
endif()
