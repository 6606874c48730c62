# The Debian package: "cpack -G DEB" in the build folder makes kolvar_<version>_<arch>.deb
# from the installation rules, installed under /usr.
set(CPACK_PACKAGE_NAME kolvar)
set(CPACK_PACKAGE_VENDOR "Kolvar developers")
set(CPACK_PACKAGE_CONTACT "Kolvar developers <kolvar-dev@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "analysis of a multi-span steel girder and check of its rolled section")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents these paragraphs as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Kolvar solves one straight multi-span steel girder (end fixings, intermediate
supports and hinges, point forces and moments, uniform and trapezoidal loads)
by the method of initial parameters, draws the scheme and seven diagrams,
checks the rolled section against the Russian steel design rules, picks the
lightest passing profile from a catalog and exports the report.

Profilnik, the second program, edits the profile catalogs. User catalogs are
kept in ~/.local/share/kolvar/Sortament/ beside the shipped ones.")
# The shared libraries the programs link, found by dpkg-shlibdeps; Qt's platform plugins, its
# translations (standard buttons and dialogs in Russian) and a program to open documents and
# web pages are what it cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, xdg-utils")

include(CPack)
