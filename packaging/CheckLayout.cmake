# The files that an install tree (a prefix, or the root of an unpacked
# package with its usr prefix) must hold.
function(check_layout prefix)
    set(program "${prefix}/bin/${EXECUTABLE}")
    if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
        message(FATAL_ERROR "missing program ${program}")
    endif()
    execute_process(COMMAND test -x "${program}" RESULT_VARIABLE not_executable)
    if(not_executable)
        message(FATAL_ERROR "${program} is not executable")
    endif()
    # The program finds its resources at <folder of the program>/../<this>.
    if(NOT IS_DIRECTORY "${prefix}/${RESOURCES_SUBDIR}")
        message(FATAL_ERROR "missing resources folder ${prefix}/${RESOURCES_SUBDIR}")
    endif()
    # And its sound module at <folder of the program>/../<this>/tallyra-audio.so.
    if(NOT EXISTS "${prefix}/${MODULES_SUBDIR}/tallyra-audio.so")
        message(FATAL_ERROR "missing sound module in ${prefix}/${MODULES_SUBDIR}")
    endif()

    set(files "share/applications/${APP_ID}.desktop" "share/metainfo/${APP_ID}.metainfo.xml"
              "share/man/man1/${EXECUTABLE}.1.gz" "share/doc/${EXECUTABLE}/copyright"
              "share/doc/${EXECUTABLE}/changelog.gz")
    if(HAS_ICON)
        list(APPEND files "share/icons/hicolor/scalable/apps/${APP_ID}.svg")
        string(REPLACE "," ";" sizes "${ICON_SIZES}")
        foreach(size IN LISTS sizes)
            list(APPEND files "share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
        endforeach()
    else()
        message(WARNING "The application icon source does not exist yet; icons not checked")
    endif()
    foreach(file IN LISTS files)
        if(NOT EXISTS "${prefix}/${file}")
            message(FATAL_ERROR "missing ${prefix}/${file}")
        endif()
    endforeach()

    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${prefix}/share/applications/${APP_ID}.desktop"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR output MATCHES "error:|warning:")
        message(FATAL_ERROR "installed desktop entry is not valid:\n${output}")
    endif()
endfunction()
