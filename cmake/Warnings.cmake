# Applies the project's warning and sanitizer settings to one target.
function(tallyra_configure_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TALLYRA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(TALLYRA_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# The program's own sources hold to more: no silent conversion between
# QString and 8-bit text or URLs, no narrowing through a connection, and the
# warnings that catch shadowed names, C casts, slicing deletes and hidden
# overloads, and unchecked format strings.
function(tallyra_configure_strict_target target)
    tallyra_configure_target(${target})
    target_compile_options(${target} PRIVATE -Wshadow -Wold-style-cast -Wnon-virtual-dtor
                                             -Woverloaded-virtual -Wformat=2)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                 QT_NO_URL_CAST_FROM_STRING
                                                 QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()
