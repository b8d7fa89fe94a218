# What the installed program and its Debian package say about themselves, and the package itself (CPack).
set(QUINDO_HOMEPAGE https://github.com/quindo/quindo)
set(QUINDO_SCREENSHOT_URL https://raw.githubusercontent.com/quindo/quindo/main/docs/screenshot-aim.png)
set(QUINDO_DEVELOPERS "QUINDO developers")
set(QUINDO_MAINTAINER "QUINDO developers <quindo@users.noreply.github.com>"
    CACHE STRING "The Debian package's maintainer: Name <address>")
# The sources carry no licence yet; the metadata says so rather than grant one.
set(QUINDO_LICENSE LicenseRef-proprietary)
set(QUINDO_RELEASE_DATE 2026-12-21)
# The Debian changelog wants the date in the mail format (date -R).
execute_process(COMMAND date -u -R -d "${QUINDO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE QUINDO_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindo)
set(CPACK_PACKAGE_VENDOR "${QUINDO_DEVELOPERS}")
set(CPACK_PACKAGE_CONTACT "${QUINDO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tabletop pocket game for two to four players sharing one mouse")
set(CPACK_PACKAGE_DESCRIPTION
"QUINDO is a small 3D tabletop pocket game. Each seat has a big striker and
eight small pucks on a square wooden board with a pocket near each corner.
Slide your striker along your line, aim while the camera swings behind the
cue, hold the right mouse button to charge and release it to shoot.

Pocketing your own small pucks lets you shoot again; the first seat with all
eight of its small pucks pocketed wins. Two to four players share one mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUINDO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripping and compressing as Debian does, for the package only: a plain install keeps the files as
# they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/paketti_pakkaa.cmake)
include(CPack)
