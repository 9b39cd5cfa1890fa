# The install: the executable, the asset tree the game reads, the desktop
# entry with the generator's icons, the manual page, the software-centre
# entry, and the licence and the changelog where a Debian package keeps them.

# This release: its version is the project's, its date is here. The manual
# page, the software-centre entry and the changelog carry both.
set(GLOMPER_RELEASE_DATE 2026-12-19)
set(GLOMPER_MAINTAINER "The Glomper developers <glomper@example.org>" CACHE STRING
  "Maintainer named by the package and its changelog")
execute_process(COMMAND date -u -R -d ${GLOMPER_RELEASE_DATE}
  OUTPUT_VARIABLE GLOMPER_RELEASE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The manual page names the data folder, under whichever prefix it is installed.
if(IS_ABSOLUTE "${GLOMPER_INSTALL_DATADIR}")
  set(GLOMPER_DATA_FOLDER_WHERE ",")
else()
  set(GLOMPER_DATA_FOLDER_WHERE "\" under the installation prefix,\"")
endif()
set(GLOMPER_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/glomper)
set(DIST_DIR ${CMAKE_BINARY_DIR}/dist)

install(TARGETS glomper RUNTIME DESTINATION ${GLOMPER_INSTALL_GAMEDIR})
foreach(folder data models media shader CG)
  install(DIRECTORY ${GAME_DIR}/${folder} DESTINATION ${GLOMPER_INSTALL_DATADIR} OPTIONAL)
endforeach()
# The generator's icons, in the theme's sizes and as SVG.
install(DIRECTORY ${GAME_DIR}/icon/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The desktop entry's Exec depends on where the executable goes, which the
# install's own prefix (cmake --install --prefix) decides: it is written then.
install(CODE "
  include(\"${CMAKE_SOURCE_DIR}/cmake/GlomperInstallPaths.cmake\")
  glomper_desktop_exec(GLOMPER_EXEC \"${GLOMPER_INSTALL_GAMEDIR}\" \"\${CMAKE_INSTALL_PREFIX}\")
  glomper_full_path(entry \"${CMAKE_INSTALL_DATADIR}/applications/glomper.desktop\" \"\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"\$ENV{DESTDIR}\${entry}\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/glomper.desktop.in\" \"\${entry}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")

# The manual page and the changelog, gzipped as Debian keeps them.
configure_file(dist/glomper.6.in ${DIST_DIR}/glomper.6 @ONLY)
configure_file(dist/changelog.in ${DIST_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${DIST_DIR}/glomper.6.gz ${DIST_DIR}/changelog.gz
  COMMAND gzip -9 -n -k -f ${DIST_DIR}/glomper.6 ${DIST_DIR}/changelog
  DEPENDS ${DIST_DIR}/glomper.6 ${DIST_DIR}/changelog)
add_custom_target(dist_files ALL DEPENDS ${DIST_DIR}/glomper.6.gz ${DIST_DIR}/changelog.gz)
install(FILES ${DIST_DIR}/glomper.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${DIST_DIR}/changelog.gz DESTINATION ${GLOMPER_DOCDIR})

# The copyright file in Debian's machine-readable form, from LICENSE: its
# holders, and its text indented by a space with each empty line a " .".
file(READ LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(GLOMPER_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" text "${licence}")
string(STRIP "${text}" text)
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " GLOMPER_LICENCE_TEXT " ${text}")
configure_file(dist/copyright.in ${DIST_DIR}/copyright @ONLY)
install(FILES ${DIST_DIR}/copyright DESTINATION ${GLOMPER_DOCDIR})

configure_file(dist/glomper.metainfo.xml.in ${DIST_DIR}/io.github.glomper.glomper.metainfo.xml @ONLY)
install(FILES ${DIST_DIR}/io.github.glomper.glomper.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
