# What `cmake --install` puts below the prefix, and the Debian package CPack makes of it
# (scripts/package): the program in bin/ (games/ in the package), its resources in share/zarbix/
# (the program finds them from its own location), the desktop entry, the hicolor icons the asset
# build draws, the AppStream metainfo, the manual page made from the program's --help and the
# copyright and changelog files.
include(GNUInstallDirs)

install(TARGETS zarbix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZARBIX_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zarbix
        PATTERN .built EXCLUDE
        PATTERN icons EXCLUDE)
install(DIRECTORY ${ZARBIX_ASSET_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.zarbix.zarbix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.zarbix.zarbix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is the program's own --help and --version, laid out by help2man, so the two
# never disagree. Compressed as Debian keeps manual pages, without a time stamp; the page's date
# is the changelog's, so the same sources give the same page.
set(ZARBIX_DOC_DIR ${CMAKE_BINARY_DIR}/packaging)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(
    OUTPUT ${ZARBIX_DOC_DIR}/zarbix.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARBIX_DOC_DIR}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1799121600
            ${HELP2MAN} --no-info --no-discard-stderr --section=6 --source=Zarbix
            "--name=arcade game: stomp the ads a cloud creature throws and save the princess"
            --output=${ZARBIX_DOC_DIR}/zarbix.6 $<TARGET_FILE:zarbix>
    COMMAND gzip -9nf ${ZARBIX_DOC_DIR}/zarbix.6
    DEPENDS zarbix
    COMMENT "Writing the manual page zarbix.6 from zarbix --help")
  add_custom_target(manpage ALL DEPENDS ${ZARBIX_DOC_DIR}/zarbix.6.gz)
  install(FILES ${ZARBIX_DOC_DIR}/zarbix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man is not installed: no manual page (scripts/deps installs it)")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in ${ZARBIX_DOC_DIR}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${ZARBIX_DOC_DIR}/changelog.Debian.gz
  COMMAND gzip -9nc ${ZARBIX_DOC_DIR}/changelog.Debian > ${ZARBIX_DOC_DIR}/changelog.Debian.gz
  DEPENDS ${ZARBIX_DOC_DIR}/changelog.Debian)
add_custom_target(changelog ALL DEPENDS ${ZARBIX_DOC_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${ZARBIX_DOC_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides RENAME zarbix
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The package installs what the targets above build; making it (CPack's install step) builds
# nothing else, so the tests and benchmarks are not built for it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarbix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The first packaging of this version (zarbix_1.0.0-1): a package of its own, not a native one.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "The Zarbix team")
set(CPACK_PACKAGE_CONTACT "The Zarbix team <team@zarbix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: jump on the ads a cloud creature throws")
# CPack puts the summary first and indents the rest as the extended description ("." for the
# empty line between paragraphs).
set(CPACK_PACKAGE_DESCRIPTION "A cloud creature has carried off the princess and throws advertisements at
the play field. You are the knight: run along the grass and jump; landing on
an ad crushes it and releases coins. Stun the cloud creature to make it drop
a pow block that clears the field.

Coins buy candies, a bubble, a double jump, richer coins and a bigger castle
in the store, and enough of them buy the ending in which the princess is
saved. Plays with the mouse, the keyboard or a gamepad.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zarbix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Debian keeps games in /usr/games: the staged program moves there before the package is made.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageGamesDir.cmake)
# The shared libraries the program links (SDL2 and its image and ttf libraries, mpg123, Box2D,
# libpng, libcurl, libcrypto) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
