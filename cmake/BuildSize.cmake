# Debug builds link about a hundred test programs against the same static
# libraries, and each carried its own whole copy of their debug information:
# a fresh clone built both ways came to over 7 GB. Now the debug information
# is compressed (-gz, in the objects and the programs). The normal debug
# build also splits it into .dwo files beside the objects, so a program keeps
# only a skeleton pointing at them; gdb reads them in place. The sanitizer
# build keeps it in the programs, because the sanitizers' symbolizer cannot
# follow the split and would print bare addresses instead of files and lines;
# its programs pack their relative relocations instead (glibc 2.36 reads
# them), a quarter of their size once UBSan has described every check.
# Together the two trees come to 3.4 GB, the debug one 0.6 GB of it. Release
# builds are untouched, for the profilers and the package.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-gz)
    add_link_options(-gz)
    if(TALLYRA_SANITIZE)
        add_link_options(LINKER:-z,pack-relative-relocs)
    else()
        add_compile_options(-gsplit-dwarf)
    endif()
endif()
