# Hardened as Debian 12 builds its own packages (dpkg-buildflags with
# hardening=+all): stack protector, fortified libc calls, read-only
# relocations bound at start, position-independent executables. Every build
# gets them, so the tests run what is shipped; fortification needs the
# optimiser, and stays out of the sanitizer and fuzz builds, whose own checks
# replace the fortified calls.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
if(NOT TALLYRA_SANITIZE AND NOT TALLYRA_FUZZ)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Whether the program gets fortified calls: the package test checks them only then.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR TALLYRA_SANITIZE OR TALLYRA_FUZZ)
    set(TALLYRA_FORTIFIED OFF)
else()
    set(TALLYRA_FORTIFIED ON)
endif()
