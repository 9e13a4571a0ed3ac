# Builds the DEB package from the install rules, checks its control fields,
# installs it into a scratch root with dpkg, checks the manual page, changelog
# and copyright file against the program, and runs lintian on it.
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
# Found by dpkg-shlibdeps from the libraries the program and its sound
# module link, plus the ones it only loads at run time.
foreach(dependency libc6 libqt6core6 libqt6widgets6 libqt6multimedia6 libsndfile1 libqt6svg6
                   xdg-utils)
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

# The texts every Debian package carries agree with the program.
set(usr "${root}/usr")
run("${usr}/bin/${EXECUTABLE}" --version)
string(STRIP "${run_output}" program_version)
if(NOT program_version MATCHES "^Quorvane Tallyra [0-9]+\\.[0-9][0-9]+$")
    message(FATAL_ERROR "unexpected --version answer: ${program_version}")
endif()

set(man_page "${usr}/share/man/man1/${EXECUTABLE}.1.gz")
run("${GZIP}" -dc "${man_page}")
set(man_text "${run_output}")
file(WRITE "${work}/${EXECUTABLE}.1" "${man_text}")
if(NOT man_text MATCHES "\n\\.TH QUORVANE\\\\-TALLYRA 1 \"[0-9-]+\" \"${program_version}\"")
    message(FATAL_ERROR "the manual page's title line does not name '${program_version}'")
endif()
# Every warning groff knows, not only the ones man shows.
run("${GROFF}" -man -Tutf8 -ww -z "${work}/${EXECUTABLE}.1")
if(NOT run_output STREQUAL "")
    message(FATAL_ERROR "groff warns about the manual page:\n${run_output}")
endif()

set(doc "${usr}/share/doc/${EXECUTABLE}")
run("${GZIP}" -dc "${doc}/changelog.gz")
if(NOT run_output MATCHES "^${EXECUTABLE} \\(${VERSION}\\) ")
    message(FATAL_ERROR "the changelog's latest entry is not version ${VERSION}:\n${run_output}")
endif()

# The copyright file states the about box's copyright and the licence of the
# AppStream metadata. The about box's text is read from the program itself.
file(STRINGS "${usr}/bin/${EXECUTABLE}" about_copyright ENCODING UTF-8
     REGEX "^Copyright © [0-9, -]+ .+\\. All rights reserved\\.$")
list(LENGTH about_copyright count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected the about box's copyright once in the program, found: ${about_copyright}")
endif()
string(REGEX REPLACE "^Copyright © ([0-9, -]+) (.+)\\. All rights reserved\\.$" "\\1 \\2"
       about_copyright "${about_copyright}")
file(READ "${doc}/copyright" copyright)
file(READ "${usr}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
string(REGEX MATCH "<project_license>([^<]+)</project_license>" unused "${metainfo}")
set(license "${CMAKE_MATCH_1}")
foreach(expected
        "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "\nFiles: \\*\nCopyright: ${about_copyright}\nLicense: ${license}\n"
        "\n\nLicense: ${license}\n [^\n]")
    if(NOT copyright MATCHES "${expected}")
        message(FATAL_ERROR "the copyright file does not match '${expected}':\n${copyright}")
    endif()
endforeach()

# Built as hardened as Debian 12's own packages: hardening-check fails on a
# missing protection. Debian 12 builds none with control-flow protection, so
# that one is not asked; fortified calls exist only in optimised builds, and
# the sound module has no call whose buffer size the compiler knows, so none
# of its calls can be fortified (it is built with the flag all the same).
set(hardening_options --nocfprotection)
if(NOT FORTIFIED)
    list(APPEND hardening_options --nofortify)
endif()
foreach(binary "bin/${EXECUTABLE}" "${MODULES_SUBDIR}/tallyra-audio.so")
    set(options ${hardening_options})
    if(binary MATCHES "\\.so$")
        list(APPEND options --nofortify)
    endif()
    list(REMOVE_DUPLICATES options)
    run("${HARDENING_CHECK}" ${options} "${usr}/${binary}")
    list(JOIN options " " shown_options)
    message(STATUS "hardening-check ${shown_options}:\n${run_output}")
endforeach()

# Debian's own package checker: no error and no warning.
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${packages}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "lintian:\n${output}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian finds faults in the package")
endif()
message(STATUS "Package ${packages} installs")
