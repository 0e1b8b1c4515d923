# The release's names and version, from the shipped settings (one place to change them).
file(READ ${CMAKE_SOURCE_DIR}/assets/Data/Settings.json eggfarm_settings)
string(JSON EGGFARM_VERSION GET "${eggfarm_settings}" version)
string(JSON EGGFARM_APP_ID GET "${eggfarm_settings}" appId)
string(JSON EGGFARM_SUPPORT_MAIL GET "${eggfarm_settings}" supportMail)

# The Debian package: its dependencies are the packages of the libraries the program links
# (dpkg-shlibdeps reads them off the binary), libcurl, which it opens at its first download, the
# Korean font the game falls back to, and xdg-utils for the links it opens.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eggfarm)
set(CPACK_PACKAGE_VERSION ${EGGFARM_VERSION})
set(CPACK_PACKAGE_CONTACT "Egg Farm developers <${EGGFARM_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "달걀 농장 (Egg Farm): an idle chicken-merge game")
set(CPACK_PACKAGE_DESCRIPTION
    "Buy chickens, merge two of one level into one of the next and sell their eggs to buyers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, ca-certificates, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
