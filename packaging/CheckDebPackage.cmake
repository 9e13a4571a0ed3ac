# Builds the DEB package from the install rules, checks its control fields
# and installs it into a scratch root with dpkg.
cmake_minimum_required(VERSION 3.25)

set(work "${WORK_DIR}/deb-check")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${output}")
    endif()
    set(run_output "${output}" PARENT_SCOPE)
endfunction()

run("${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${work}/out")
file(GLOB packages "${work}/out/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package, found: ${packages}")
endif()

run(dpkg-deb --field "${packages}" Package Version Depends Recommends)
set(fields "${run_output}")
message(STATUS "Control fields:\n${fields}")
if(NOT fields MATCHES "Package: ${EXECUTABLE}\n")
    message(FATAL_ERROR "wrong package name")
endif()
if(NOT fields MATCHES "Version: ${VERSION}\n")
    message(FATAL_ERROR "wrong version, expected ${VERSION}")
endif()
# Found by dpkg-shlibdeps from the libraries the program links, plus the
# ones it only loads at run time.
foreach(dependency libc6 libqt6core6 libqt6widgets6 libqt6svg6 xdg-utils)
    if(NOT fields MATCHES "Depends: [^\n]*${dependency}")
        message(FATAL_ERROR "Depends lacks ${dependency}")
    endif()
endforeach()

# A scratch root with an empty dpkg database; the dependencies are this
# machine's business, not the scratch root's.
set(root "${work}/root")
file(MAKE_DIRECTORY "${root}/var/lib/dpkg/info" "${root}/var/lib/dpkg/updates")
file(TOUCH "${root}/var/lib/dpkg/status")
run(dpkg --root=${root} --force-depends --force-not-root --force-script-chrootless
    --log=${work}/dpkg.log -i "${packages}")

include("${CMAKE_CURRENT_LIST_DIR}/CheckLayout.cmake")
check_layout("${root}/usr")
run(dpkg --root=${root} --force-not-root --force-script-chrootless --log=${work}/dpkg.log
    --status ${EXECUTABLE})
if(NOT run_output MATCHES "Status: install ok installed")
    message(FATAL_ERROR "dpkg does not list the package as installed:\n${run_output}")
endif()
message(STATUS "Package ${packages} installs")
