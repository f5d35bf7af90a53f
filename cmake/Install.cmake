# What `cmake --install` puts below the prefix, and the Debian package CPack makes of it
# (scripts/package): the program in bin/, its resources in share/zarbix/ (the program finds
# them from its own location), the desktop entry, the hicolor icons the asset build draws and
# the AppStream metainfo.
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarbix)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "The Zarbix team")
set(CPACK_PACKAGE_CONTACT "The Zarbix team <team@zarbix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: jump on the ads a cloud creature throws and save the princess")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zarbix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the program links (SDL2 and its image and ttf libraries, mpg123, Box2D,
# libpng, libcurl, libcrypto) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
