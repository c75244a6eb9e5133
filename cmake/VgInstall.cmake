# Installing the game and packaging it as a .deb (tools/package.sh).
# Debian's games live apart from other programs: the executable in /usr/games (on every user's
# PATH) and its data in /usr/share/games/vesk-gloamer. Both folders can be changed at configure time.
include(GNUInstallDirs)

set(VG_INSTALL_BINDIR "games" CACHE STRING "Folder of the installed executable, below the install prefix")
set(VG_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/vesk-gloamer"
    CACHE STRING "Folder of the installed asset tree, below the install prefix")
# Installing and packaging take what is built (tools/package.sh builds the game first): the package
# test must not start a build of every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(VG_PACKAGE_VERSION "0.1.0")
set(VG_PACKAGE_MAINTAINER "Vesk Gloamer developers <vesk-gloamer@example.org>")

# The game looks for its data relative to its own folder first (so an unpacked or moved install
# finds its own data), then at the folder of the configured prefix.
file(RELATIVE_PATH vg_data_from_bindir "/${VG_INSTALL_BINDIR}" "/${VG_INSTALL_DATADIR}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/core/AssetPaths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  VG_DATA_FROM_BINDIR="${vg_data_from_bindir}"
  VG_INSTALLED_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${VG_INSTALL_DATADIR}")

install(TARGETS vesk-gloamer RUNTIME DESTINATION ${VG_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, as Debian's own packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VG_INSTALL_BINDIR}/vesk-gloamer\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
# The icons are the desktop's, not the game's: they go to the icon theme instead.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${VG_INSTALL_DATADIR}
  REGEX "/resources/icons$" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/tools/install/vesk-gloamer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/resources/icons/vesk-gloamer-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vesk-gloamer.png)
endforeach()

# The manual page and the changelog are installed compressed, without time stamps, as Debian expects.
set(vg_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vesk-gloamer)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
foreach(file vesk-gloamer.6 changelog)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/install/${file})
  execute_process(COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/tools/install/${file}
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/install/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/install/vesk-gloamer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz ${CMAKE_SOURCE_DIR}/tools/install/copyright
  DESTINATION ${vg_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk-gloamer)
set(CPACK_PACKAGE_VERSION ${VG_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT ${VG_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person survival horror in a night-time landscape")
# Debian wraps nothing: every line of the long description stays under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Walk a fenced landscape at night: find the key, switch on the power at the\n"
  "power plant and enter the house, while the Gloamer stalks you. Its moves are\n"
  "written in Lua, one script for each difficulty. Needs OpenGL 4.1.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are the runtime libraries the executable actually links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripping also drops the debug information, and with it every path of the build machine.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
