# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and checks what a desktop finds there: both programs,
# a valid .desktop file whose Exec and Icon name installed files, the icons at their sizes, the
# file managers' entries, and the service menu executable only when installed into the user's own
# folders.
# Needs BUILD_DIR, PREFIX, BINDIR and DATADIR.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(status)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(program moltavo moltavo-cli)
    if(NOT EXISTS "${PREFIX}/${BINDIR}/${program}")
        message(FATAL_ERROR "${program} is not installed in ${BINDIR}")
    endif()
endforeach()

set(desktop "${PREFIX}/${DATADIR}/applications/io.github.moltavo.Moltavo.desktop")
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(status OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${status}):\n${report}")
endif()

file(STRINGS "${desktop}" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=moltavo %f")
    message(FATAL_ERROR "the desktop starts \"${exec}\", not moltavo on one file")
endif()
file(STRINGS "${desktop}" icon REGEX "^Icon=")
string(REPLACE "Icon=" "" icon "${icon}")

foreach(size 16 32 48 256)
    set(png "${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${icon}.png")
    if(NOT EXISTS "${png}")
        message(FATAL_ERROR "no ${size}x${size} icon named ${icon}")
    endif()
    # A PNG's width and height are the two big-endian words after its 16-byte start.
    file(READ "${png}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
    endif()
endforeach()

# The context-menu entries of GNOME Files, Nemo and Thunar, where each looks for them.
foreach(entry nautilus-python/extensions/moltavo_rename.py
              nemo/actions/io.github.moltavo.Moltavo.rename.nemo_action
              Thunar/sendto/io.github.moltavo.Moltavo.sendto.desktop)
    if(NOT EXISTS "${PREFIX}/${DATADIR}/${entry}")
        message(FATAL_ERROR "${entry} is not installed in ${DATADIR}")
    endif()
endforeach()

# KIO runs a service menu from a folder the user may write only when the file is executable;
# in the system's folders it needs no such bit, and Debian's checks flag one there.
function(check_service_menu home executable)
    set(prefix "${PREFIX}-home/.local")
    file(REMOVE_RECURSE "${PREFIX}-home")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "HOME=${home}"
                            "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                    RESULT_VARIABLE status OUTPUT_QUIET)
    if(status)
        message(FATAL_ERROR "cmake --install --prefix ${prefix} failed: ${status}")
    endif()
    set(menu "${prefix}/${DATADIR}/kio/servicemenus/io.github.moltavo.Moltavo.rename.desktop")
    execute_process(COMMAND test -x "${menu}" RESULT_VARIABLE status)
    if((status EQUAL 0 AND NOT executable) OR (NOT status EQUAL 0 AND executable))
        message(FATAL_ERROR "with HOME=${home}, ${menu} is executable: ${executable} expected")
    endif()
endfunction()
check_service_menu("${PREFIX}-home" TRUE)
check_service_menu("${PREFIX}-elsewhere" FALSE)
file(REMOVE_RECURSE "${PREFIX}-home")
