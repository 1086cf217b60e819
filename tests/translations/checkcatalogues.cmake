# SPDX-License-Identifier: MIT
# Every text of the interface's sources has its translation in every catalogue: lupdate brings a
# copy of each catalogue up to date with the sources, and no text may come out unfinished.
# Needs LUPDATE, CATALOGUES and SOURCES (lists separated by |) and WORK, a scratch folder.

string(REPLACE "|" ";" CATALOGUES "${CATALOGUES}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(catalogue IN LISTS CATALOGUES)
    get_filename_component(name "${catalogue}" NAME)
    file(COPY "${catalogue}" DESTINATION "${WORK}")
    execute_process(COMMAND "${LUPDATE}" -silent -locations none ${SOURCES} -ts "${WORK}/${name}"
                    RESULT_VARIABLE status)
    if(status)
        message(FATAL_ERROR "lupdate failed on ${name}: ${status}")
    endif()
    file(READ "${WORK}/${name}" text)
    # A semicolon would split the matches, a CMake list.
    string(REPLACE ";" "," text "${text}")
    set(message "<source>[^<]*</source>[^<]*(<comment>[^<]*</comment>[^<]*)?")
    string(REGEX MATCHALL "${message}<translation type=\"unfinished\"" unfinished "${text}")
    if(unfinished)
        set(report)
        foreach(message IN LISTS unfinished)
            string(REGEX REPLACE "^<source>([^<]*)</source>.*" "\\1" source "${message}")
            string(APPEND report "\n  ${source}")
        endforeach()
        message(FATAL_ERROR "${name} lacks the translation of:${report}\n"
                            "(cmake --build BUILD --target update_translations, then translate)")
    endif()
endforeach()
