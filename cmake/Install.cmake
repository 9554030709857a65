# Installs the game together with what each desktop needs to show it: on Windows a version
# resource and icon inside the executable, on macOS the bundle icon, on free desktops a desktop
# entry, AppStream metainfo and hicolor theme icons.
#
# Include from the top-level CMakeLists.txt after add_subdirectory(resources) and
# add_subdirectory(app), since it attaches files to the tile-puzzle target.

include(GNUInstallDirs)

set(POKORIS_EXECUTABLE tile-puzzle)
set(POKORIS_RESOURCES ${PROJECT_SOURCE_DIR}/resources)

if(TARGET ${POKORIS_EXECUTABLE})
    install(TARGETS ${POKORIS_EXECUTABLE}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        BUNDLE DESTINATION .)
else()
    message(STATUS "No ${POKORIS_EXECUTABLE} target yet: installing its data files only")
endif()

# The embedded font is a modified Noto Sans CJK JP; its licence must travel with the game.
install(FILES ${POKORIS_RESOURCES}/fonts/LICENSE-OFL.txt
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME font-LICENSE-OFL.txt)

if(WIN32)
    if(TARGET ${POKORIS_EXECUTABLE})
        set(POKORIS_ICO ${POKORIS_RESOURCES}/windows/app-icon.ico)
        configure_file(${POKORIS_RESOURCES}/windows/tile-puzzle.rc.in
            ${PROJECT_BINARY_DIR}/tile-puzzle.rc @ONLY)
        target_sources(${POKORIS_EXECUTABLE} PRIVATE ${PROJECT_BINARY_DIR}/tile-puzzle.rc)
    endif()
elseif(APPLE)
    if(TARGET ${POKORIS_EXECUTABLE})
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
elseif(UNIX)
    configure_file(${POKORIS_RESOURCES}/desktop/app.desktop.in
        ${PROJECT_BINARY_DIR}/desktop/${POKORIS_APP_ID}.desktop @ONLY)
    configure_file(${POKORIS_RESOURCES}/desktop/app.metainfo.xml.in
        ${PROJECT_BINARY_DIR}/desktop/${POKORIS_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/desktop/${POKORIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_BINARY_DIR}/desktop/${POKORIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # PNGs drawn at build time by resources/CMakeLists.txt, plus the drawing itself.
    foreach(size IN LISTS POKORIS_ICON_SIZES)
        install(FILES ${POKORIS_ICON_DIR}/${size}x${size}/${POKORIS_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${POKORIS_RESOURCES}/app-icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${POKORIS_APP_ID}.svg)
endif()
