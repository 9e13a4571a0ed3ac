# Installs the build into a fresh prefix (with a space in its name, since
# users pick such folders) and checks that the program, its resources and the
# desktop files land where the desktop and the program look for them.
cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/install-check/my prefix")
file(REMOVE_RECURSE "${WORK_DIR}/install-check")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/CheckLayout.cmake")
check_layout("${prefix}")

# Nothing but the program goes into bin: no test programs or helpers.
file(GLOB programs RELATIVE "${prefix}/bin" "${prefix}/bin/*")
if(NOT programs STREQUAL EXECUTABLE)
    message(FATAL_ERROR "bin holds '${programs}', expected only ${EXECUTABLE}")
endif()

# Relocatable: no installed text file names the build or the prefix.
foreach(file "share/applications/${APP_ID}.desktop" "share/metainfo/${APP_ID}.metainfo.xml")
    file(READ "${prefix}/${file}" text)
    foreach(path "${BUILD_DIR}" "${prefix}")
        string(FIND "${text}" "${path}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${file} names the absolute path ${path}")
        endif()
    endforeach()
endforeach()
message(STATUS "Install tree in ${prefix} is complete")
