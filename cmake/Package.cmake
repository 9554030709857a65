# A Debian package of the game, built by CPack from the same install rules as
# `cmake --install` (cmake/Install.cmake): `make package`, or `cpack --preset release` after
# building. Include from the top-level CMakeLists.txt after cmake/Install.cmake.

if(NOT UNIX OR APPLE)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${POKORIS_MAINTAINER}")
# The licence an installer shows; the .deb states it in its copyright file (cmake/Install.cmake).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Not the umask of whoever builds it: a package's folders are rwxr-xr-x.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# tile-puzzle_<version>_<arch>.deb, the architecture from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the game needs are read from the executable by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin, which Debian's Qt packages do not pull in: with it the game runs natively
# under a Wayland compositor; without it only through XWayland, and not at all where there is no
# X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "4x4 sliding-tile puzzle")
# The summary line comes first on its own; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pokoris is the classic puzzle of fifteen: sixteen numbered tiles on a
four-by-four board, one of them hidden to leave an empty square. Slide the
tiles into the empty square, one at a time, until they are all back in order.
The interface is in Japanese.")

include(CPack)
