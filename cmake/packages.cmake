# Packages: cpack in the build directory makes two Debian packages, yvts
# (the programs) and libyvts-dev (the library), from the components that
# cmake/install.cmake names, and one .tar.gz of what a plain install puts in.
set(YVTS_PACKAGE_MAINTAINER "The yvts developers <yvts@example.org>"
    CACHE STRING "Maintainer named in the packages")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_CONTACT "${YVTS_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs programs_debian library library_debian)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENT_PROGRAMS_GROUP programs)
set(CPACK_COMPONENT_PROGRAMS_DEBIAN_GROUP programs)
set(CPACK_COMPONENT_LIBRARY_GROUP library)
set(CPACK_COMPONENT_LIBRARY_DEBIAN_GROUP library)

# The Debian revision is that of the latest entry of packaging/changelog,
# whose upstream version must be the header's: a new version needs an entry.
file(STRINGS packaging/changelog yvts_changelog_top LIMIT_COUNT 1)
if(NOT yvts_changelog_top MATCHES "^yvts \\(([^-]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: no 'yvts (VERSION-REVISION)' on its first line")
elseif(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for ${CMAKE_MATCH_1}, the version "
                      "is ${PROJECT_VERSION}: add an entry for it")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the project's summary before each package's description:
# each package below has a synopsis of its own.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME yvts)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION text)
string(CONCAT CPACK_DEBIAN_PROGRAMS_DESCRIPTION
       "draw Korean as Hangul banners made of Japanese characters\n"
       "yvts draws Korean as banners of Hangul on any text screen: each syllable\n"
       "becomes a small picture of two to five text rows made of katakana, kanji\n"
       "and full-width signs. It reads Korean typed in Hangul, in YV-Roman (a\n"
       "romanization that spells out every syllable: han-geul), in the Revised\n"
       "Romanization written as it sounds (gamsahamnida), or as the keys of a\n"
       "Korean keyboard (gksrmf for Hangul). Everything else passes through\n"
       "beside the pictures. It reads UTF-8 and Shift-JIS alike, and writes\n"
       "UTF-8 on a terminal and Shift-JIS for the Japanese consoles and printers\n"
       "that cannot show Hangul.\n"
       "\n"
       "glyphchart prints all 2350 pictures as a chart.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libyvts-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
string(CONCAT CPACK_DEBIAN_LIBRARY_DESCRIPTION
       "static C++ library drawing romanized Korean in Japanese characters\n"
       "The converter of yvts and its glyph chart as a C++20 library:\n"
       "yvts::convert takes the input and the command-line words and returns\n"
       "what the yvts program writes, byte for byte, with its exit status;\n"
       "yvts::glyph_chart does the same for glyphchart. Calls share no state.\n"
       "\n"
       "This package holds the header, the static library, a CMake package\n"
       "(find_package(yvts CONFIG), target yvts::yvts) and a pkg-config file.")

# dpkg-shlibdeps, where it is installed, works the programs' dependencies
# out; else they are what it gives for a build with GCC 12 on Debian 12.
# The static library depends on nothing at install time.
find_program(YVTS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(YVTS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()
include(CPack)
