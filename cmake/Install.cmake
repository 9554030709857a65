# Installs the game together with what each desktop needs to show it: on Windows a version
# resource and icon inside the executable, on macOS the bundle icon, on free desktops a desktop
# entry, AppStream metainfo, hicolor theme icons, a manual page and a Debian-style copyright
# file.
#
# Include from the top-level CMakeLists.txt after add_subdirectory(resources) and
# add_subdirectory(app), since it attaches files to the tile-puzzle target.

include(GNUInstallDirs)

set(POKORIS_EXECUTABLE tile-puzzle)
set(POKORIS_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

# Debian keeps games apart from other programs, in /usr/games (on every user's PATH there); a
# packager for a system that does not can set this to bin.
if(UNIX AND NOT APPLE)
    set(POKORIS_INSTALL_GAMESDIR games CACHE STRING
        "Where under the prefix the game's program goes")
else()
    set(POKORIS_INSTALL_GAMESDIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS ${POKORIS_EXECUTABLE}
    RUNTIME DESTINATION ${POKORIS_INSTALL_GAMESDIR}
    BUNDLE DESTINATION .)

if(WIN32)
    set(POKORIS_ICO ${POKORIS_RESOURCES}/windows/app-icon.ico)
    configure_file(${POKORIS_RESOURCES}/windows/tile-puzzle.rc.in
        ${PROJECT_BINARY_DIR}/tile-puzzle.rc @ONLY)
    target_sources(${POKORIS_EXECUTABLE} PRIVATE ${PROJECT_BINARY_DIR}/tile-puzzle.rc)
elseif(APPLE)
    set(icns ${POKORIS_RESOURCES}/macos/app-icon.icns)
    set_source_files_properties(${icns} TARGET_DIRECTORY ${POKORIS_EXECUTABLE}
        PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
    target_sources(${POKORIS_EXECUTABLE} PRIVATE ${icns})
    set_target_properties(${POKORIS_EXECUTABLE} PROPERTIES
        MACOSX_BUNDLE TRUE
        MACOSX_BUNDLE_BUNDLE_NAME Pokoris
        MACOSX_BUNDLE_GUI_IDENTIFIER ${POKORIS_APP_ID}
        MACOSX_BUNDLE_ICON_FILE app-icon.icns
        MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
        MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})
endif()

if(NOT UNIX OR APPLE)
    # The game's licence, and the embedded font's: the font is a modified Noto Sans CJK JP, and
    # its licence must travel with the game. Free desktops get both in the copyright file below.
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
    install(FILES ${POKORIS_RESOURCES}/fonts/LICENSE-OFL.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME font-LICENSE-OFL.txt)
    return()
endif()

# Free desktops from here on.
set(desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${POKORIS_RESOURCES}/desktop/app.desktop.in
    ${desktop_dir}/${POKORIS_APP_ID}.desktop @ONLY)
install(FILES ${desktop_dir}/${POKORIS_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# PNGs drawn at build time by resources/CMakeLists.txt, plus the drawing itself. Building the
# game draws them too, so an install right after building the game alone finds them.
add_dependencies(${POKORIS_EXECUTABLE} desktop-icons)
foreach(size IN LISTS POKORIS_ICON_SIZES)
    install(FILES ${POKORIS_ICON_DIR}/${size}x${size}/${POKORIS_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${POKORIS_RESOURCES}/app-icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${POKORIS_APP_ID}.svg)

# Manual page (section 6, games) and changelog, compressed the way Debian wants them: gzip -9
# without a name or time stamp in the header, so the same input gives the same bytes.
find_program(POKORIS_GZIP gzip REQUIRED)
function(pokoris_gzip input output)
    execute_process(COMMAND ${POKORIS_GZIP} -9nc INPUT_FILE ${input} OUTPUT_FILE ${output}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()
configure_file(${POKORIS_RESOURCES}/desktop/tile-puzzle.6.in ${desktop_dir}/tile-puzzle.6 @ONLY)
pokoris_gzip(${desktop_dir}/tile-puzzle.6 ${desktop_dir}/tile-puzzle.6.gz)
install(FILES ${desktop_dir}/tile-puzzle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The copyright file in Debian's machine-readable format. The game's own copyright line and
# licence text come from LICENSE, the one place they are written.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not the MIT licence with one Copyright (c) line")
endif()
set(POKORIS_COPYRIGHT "${CMAKE_MATCH_1}")
# Licence text in a copyright file is indented by one space; an empty line is " .".
string(REPLACE "\n\n" "\n.\n" POKORIS_LICENCE "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " POKORIS_LICENCE " ${POKORIS_LICENCE}")
# The embedded font is a modified Noto
# Sans CJK JP: its copyright line and the SIL Open Font License are taken from the licence file
# that scripts/make-font-subset.py writes beside the fonts, so they cannot drift apart.
file(STRINGS ${POKORIS_RESOURCES}/fonts/LICENSE-OFL.txt font_licence_lines ENCODING UTF-8)
set(in_licence FALSE)
set(POKORIS_FONT_COPYRIGHT "")
set(POKORIS_FONT_LICENCE "")
foreach(line IN LISTS font_licence_lines)
    if(in_licence)
        # Licence text in a copyright file is indented by one space; an empty line is " .".
        if(line STREQUAL "")
            string(APPEND POKORIS_FONT_LICENCE "\n .")
        else()
            string(APPEND POKORIS_FONT_LICENCE "\n ${line}")
        endif()
    elseif(line MATCHES "^Copyright: (©[ ]*)?(.*[^.])\\.?$")
        set(POKORIS_FONT_COPYRIGHT "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^Licence: ")
        set(in_licence TRUE)
    endif()
endforeach()
if(POKORIS_FONT_COPYRIGHT STREQUAL "" OR POKORIS_FONT_LICENCE STREQUAL "")
    message(FATAL_ERROR "resources/fonts/LICENSE-OFL.txt has no Copyright: or Licence: line")
endif()
# The blank line after "Licence:" opens the text; the file's trailing newline closes it.
string(REGEX REPLACE "^\n \\.\n" "\n" POKORIS_FONT_LICENCE "${POKORIS_FONT_LICENCE}")
string(REGEX REPLACE "(\n \\.)+$" "" POKORIS_FONT_LICENCE "${POKORIS_FONT_LICENCE}")
configure_file(${POKORIS_RESOURCES}/desktop/copyright.in ${desktop_dir}/copyright @ONLY)
install(FILES ${desktop_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Who answers for the game's package: named in the changelog and, by cmake/Package.cmake, in the
# Debian package's Maintainer field.
set(POKORIS_MAINTAINER "Luminark <luminark@users.noreply.github.com>")

# The release record (the top-level CMakeLists.txt) as the metainfo's <releases> and the Debian
# changelog state it.
if(NOT POKORIS_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "POKORIS_RELEASE_DATE is ${POKORIS_RELEASE_DATE}, not YYYY-MM-DD")
endif()
if(NOT POKORIS_RELEASE_NOTES)
    message(FATAL_ERROR "POKORIS_RELEASE_NOTES is empty: say what the release brings")
endif()
# A changelog's date is in RFC 5322 form, weekday included; the weekday by Sakamoto's method.
set(year ${CMAKE_MATCH_1})
set(day_of_month ${CMAKE_MATCH_3})
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(day_names Sun Mon Tue Wed Thu Fri Sat)
math(EXPR month_index "${month} - 1")
list(GET month_offsets ${month_index} offset)
list(GET month_names ${month_index} month_name)
set(y ${year})
if(month LESS 3)
    math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
list(GET day_names ${weekday} day_name)
set(POKORIS_CHANGELOG_DATE "${day_name}, ${day_of_month} ${month_name} ${year} 00:00:00 +0000")

set(POKORIS_RELEASE_XML "")
set(POKORIS_CHANGELOG_NOTES "")
foreach(note IN LISTS POKORIS_RELEASE_NOTES)
    string(REPLACE "&" "&amp;" xml "${note}")
    string(REPLACE "<" "&lt;" xml "${xml}")
    string(REPLACE ">" "&gt;" xml "${xml}")
    string(APPEND POKORIS_RELEASE_XML "\n          <li>${xml}</li>")
    # Changelog lines stay within 80 columns: "  * " opens a note, four spaces go on with it.
    string(REPLACE " " ";" words "${note}")
    set(line "  *")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 80 AND NOT line STREQUAL "  *")
            string(APPEND POKORIS_CHANGELOG_NOTES "${line}\n")
            set(line "   ")
        endif()
        string(APPEND line " ${word}")
    endforeach()
    string(APPEND POKORIS_CHANGELOG_NOTES "${line}\n")
endforeach()
string(REGEX REPLACE "\n$" "" POKORIS_CHANGELOG_NOTES "${POKORIS_CHANGELOG_NOTES}")
configure_file(${POKORIS_RESOURCES}/desktop/app.metainfo.xml.in
    ${desktop_dir}/${POKORIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop_dir}/${POKORIS_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${POKORIS_RESOURCES}/desktop/changelog.in ${desktop_dir}/changelog @ONLY)
pokoris_gzip(${desktop_dir}/changelog ${desktop_dir}/changelog.gz)
install(FILES ${desktop_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
