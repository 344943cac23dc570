# What `cmake --install` puts in place, and the Debian package CPack makes of it.
# The program, its help file, its manual page and its bash completion; the
# program finds the help file from its own place, so the tree may be staged
# with DESTDIR or installed under another prefix.
install(TARGETS quillery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/QUILLERY.HLP DESTINATION ${QUILLERY_INSTALL_DATADIR})
install(FILES docs/quillery.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/quillery.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME quillery)

set(QUILLERY_PACKAGE_MAINTAINER "Quillery developers <quillery@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse, list and manage WordPerfect 5.x macros")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillery is a full-screen text-mode tool for WordPerfect 5.x keyboard macros:
it browses a directory of macros with their descriptions, decodes a macro into
a readable listing sent to a text file, a WordPerfect document, the printer or
a clipboard, and copies, moves, renames, deletes and describes macro files.
A headless command line lists, describes and shows directories for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLERY_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
