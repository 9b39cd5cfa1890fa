# The packages, made from a build by CPack: cpack -G DEB gives the Debian
# package glomper_<version>_amd64.deb, cpack -G TGZ the same files as a
# tarball (the game finds its data from its own folder, so it runs wherever
# the tarball is unpacked), and the package_source target the source tarball.

set(CPACK_PACKAGE_NAME glomper)
set(CPACK_PACKAGE_VENDOR "The Glomper developers")
set(CPACK_PACKAGE_CONTACT "${GLOMPER_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person 3D game of feeding the monster beside the altar")
set(CPACK_PACKAGE_DESCRIPTION "Walk a mountain valley, catch chickens and girls, and deliver them to the
store beside the altar. The Glomper rises from the ground beside the store
and eats what it touches: feed it five chickens and you win; let the store
run empty and you lose. Chickens flee, hobgoblins steal, translucent men
throw you away, and a stone wall rises in your path.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${CMAKE_SOURCE_DIR}/README.md)
# Installed as a DESTDIR install under the package's own prefix, so that the
# desktop entry's Exec is written for where the package puts the game.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GlomperStripPackage.cmake)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The music plays through a General MIDI sound font that the mixer loads by
# its path, which no library dependency shows: one of those the game looks
# for (platform/SoundMixerDevice.cpp).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME glomper-${PROJECT_VERSION})
# Everything but the repository itself and what builds leave in the tree.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build/" "/build-[^/]*/" "/preview/")

include(CPack)
