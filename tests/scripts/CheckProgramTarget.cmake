# scripts/run.sh builds only the program target, so that a first start does
# not wait for the tests. Checks in this build tree's Ninja graph that the
# target brings every file of the built resources folder with it (the
# program would start without its pictures, sound or manual otherwise) and
# nothing of the tests or the benchmarks.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t graph "${TARGET}"
                RESULT_VARIABLE result OUTPUT_VARIABLE graph ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ninja -t graph ${TARGET} failed:\n${error}")
endif()
string(REGEX MATCHALL "label=\"[^\"]*\"" labels "${graph}")
list(TRANSFORM labels REPLACE "^label=\"(.*)\"$" "\\1")

foreach(node IN LISTS labels)
    if(node MATCHES "(^|/)(tests|bench)/|(^|/)(tst|bench)_")
        message(FATAL_ERROR "building ${TARGET} builds ${node}")
    endif()
endforeach()

file(GLOB_RECURSE resources RELATIVE "${BUILD_DIR}" "${BUILD_DIR}/${RESOURCES_SUBDIR}/*")
list(LENGTH resources count)
if(count EQUAL 0)
    message(FATAL_ERROR "the build's resources folder ${RESOURCES_SUBDIR} is empty")
endif()
foreach(file IN LISTS resources)
    if(NOT file IN_LIST labels)
        message(FATAL_ERROR "building ${TARGET} does not build ${file}")
    endif()
endforeach()
message(STATUS "${TARGET} brings its ${count} resource files and no test or benchmark")
