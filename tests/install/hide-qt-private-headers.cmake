# Loaded after project() by build-game-alone.sh. A machine without qt6-base-private-dev still
# defines Qt's private targets (Qt6::GuiPrivate and the like), but the folders they name for
# their headers do not exist, so CMake stops at generation for any target that links one. Once
# every folder of the project has been read, this points them at a folder that does not exist
# either, and the game's build meets the same end there as on such a machine.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL hide_qt_private_headers)

function(hide_qt_private_headers)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
    set(hidden)
    foreach(target IN LISTS targets)
        if(target MATCHES "^Qt6::.+Private$")
            set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                ${CMAKE_BINARY_DIR}/no-qt6-base-private-dev)
            list(APPEND hidden ${target})
        endif()
    endforeach()
    if(NOT hidden)
        message(FATAL_ERROR "found no Qt6::*Private target to hide: has Qt changed how it names them?")
    endif()
    message(STATUS "Qt's private headers hidden from: ${hidden}")
endfunction()
