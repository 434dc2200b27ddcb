# The Debian package: `cmake --build build --target package` makes vantrel_VERSION_ARCH.deb of
# what `cmake --install` puts in place, under /usr, laid out as Debian wants it by
# debian_layout.cmake. CPack makes it from this build's own install, so that the package and an
# install by hand can never differ in what they hold; a debian/ folder would build everything
# a second time, by rules of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The first packaging of each upstream version: the package is not native, and its changelog
# is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Vantrel maintainers <maintainers@users.noreply.c-seed-926f3e93.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for Chinese text files in GB2312 or UTF-8")
# Below the summary, which CPack puts first; lines under 80 columns, as lintian wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantrel shows Chinese text files, in GB2312 or in UTF-8, even on a computer
that has no Chinese font: it carries its own 16 x 16 pixel glyphs for the
characters of GB2312 and of the rest of Unicode's Basic Multilingual Plane,
and draws every character itself. It opens books of any size, shows the
first page at once, and never changes a file.
.
The package also holds vantrel-render, which paints pages of a book into PNG
files without a display and gives file managers thumbnails of Chinese text
files.")
# What the programs link is what they depend on, as dpkg-shlibdeps finds it in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/desktop/debian_layout.cmake)

# What debian_layout.cmake needs of the source and the version.
set(CPACK_VANTREL_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_VANTREL_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
include(CPack)
