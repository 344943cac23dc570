# What `cmake --install` puts in place, and the Debian package CPack makes of it.
# The program, its help file, its manual page, its bash completion, and the
# copyright and changelog of its documentation directory; the program finds
# the help file from its own place, so the tree may be staged with DESTDIR or
# installed under another prefix. `cmake --install --strip` strips the program.

# The Maintainer field and the changelog's signature. The default is a
# placeholder address: whoever hands the package on sets their own.
set(QUILLERY_PACKAGE_DEFAULT_MAINTAINER "Quillery packager <packager@example.org>")
set(QUILLERY_PACKAGE_MAINTAINER "${QUILLERY_PACKAGE_DEFAULT_MAINTAINER}"
    CACHE STRING "The Maintainer field of the Debian package (Name <address>)")
# A build tree configured before keeps the old placeholder, which lintian rejects.
if(QUILLERY_PACKAGE_MAINTAINER STREQUAL "Quillery developers <quillery@localhost>")
  set_property(CACHE QUILLERY_PACKAGE_MAINTAINER PROPERTY VALUE "${QUILLERY_PACKAGE_DEFAULT_MAINTAINER}")
endif()
if(QUILLERY_PACKAGE_MAINTAINER STREQUAL QUILLERY_PACKAGE_DEFAULT_MAINTAINER)
  message(STATUS "Package maintainer: the placeholder ${QUILLERY_PACKAGE_MAINTAINER}; "
                 "set -DQUILLERY_PACKAGE_MAINTAINER=\"Your Name <you@your.domain>\"")
endif()

# The changelog's date is the build's: SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP QUILLERY_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(QUILLERY_PACKAGE_STAGE ${PROJECT_BINARY_DIR}/package-files)
configure_file(data/package/changelog.in ${QUILLERY_PACKAGE_STAGE}/changelog @ONLY)

# The manual page and the changelog are installed as `gzip -9n` makes them:
# best compression, no name or time in the header.
find_program(QUILLERY_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${QUILLERY_PACKAGE_STAGE}/quillery.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/quillery.1 ${QUILLERY_PACKAGE_STAGE}/quillery.1
  COMMAND ${QUILLERY_GZIP} -9nf ${QUILLERY_PACKAGE_STAGE}/quillery.1
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/quillery.1 VERBATIM)
add_custom_command(OUTPUT ${QUILLERY_PACKAGE_STAGE}/changelog.gz
  COMMAND ${QUILLERY_GZIP} -9nkf ${QUILLERY_PACKAGE_STAGE}/changelog
  DEPENDS ${QUILLERY_PACKAGE_STAGE}/changelog VERBATIM)
add_custom_target(quillery_package_files ALL
  DEPENDS ${QUILLERY_PACKAGE_STAGE}/quillery.1.gz ${QUILLERY_PACKAGE_STAGE}/changelog.gz)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS quillery RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/QUILLERY.HLP DESTINATION ${QUILLERY_INSTALL_DATADIR})
install(FILES ${QUILLERY_PACKAGE_STAGE}/quillery.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/quillery.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME quillery)
install(FILES data/package/copyright ${QUILLERY_PACKAGE_STAGE}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse, list and manage WordPerfect 5.x macros")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillery is a full-screen text-mode tool for WordPerfect 5.x keyboard macros:
it browses a directory of macros with their descriptions, decodes a macro into
a readable listing sent to a text file, a WordPerfect document, the printer or
a clipboard, and copies, moves, renames, deletes and describes macro files.
A headless command line lists, describes, compiles and edits macros and shows
directories for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUILLERY_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
