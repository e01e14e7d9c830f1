# What `cmake --install BUILD --prefix P` puts into P, for any prefix: the
# program, its desktop entry and AppStream metadata, the hicolor icons drawn
# by brax_icons at build time, the manual page, and the README with the
# licence and the changelog. cmake/debian_package.cmake packs the same files.

include(GNUInstallDirs)

set(BRAX_APP_ID "org.example.brax" CACHE STRING
  "The AppStream id: the homepage's domain reversed, then the program's name")
set(BRAX_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}docs/screenshots" CACHE STRING
  "Where the README's screenshots are published, for the AppStream metadata")
set(BRAX_MAINTAINER "The BRAX team <brax@example.org>" CACHE STRING
  "Who packs brax: the package's maintainer and the changelog's signature")
set(BRAX_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")

# The release date as RFC 2822 wants it in a Debian changelog ("Mon, 21 Dec
# 2026 00:00:00 +0000"); the weekday by Sakamoto's rule.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" date_ok "${BRAX_RELEASE_DATE}")
if(NOT date_ok)
  message(FATAL_ERROR "BRAX_RELEASE_DATE must be YYYY-MM-DD, not '${BRAX_RELEASE_DATE}'")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR index "${month} - 1")
list(GET month_offsets ${index} offset)
if(month LESS 3)
  math(EXPR year "${year} - 1")
endif()
math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${index} month_name)
set(BRAX_RELEASE_DATE_RFC2822 "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${CMAKE_MATCH_1} 00:00:00 +0000")

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
# Named by its id, as AppStream wants the metadata file to be.
configure_file(packaging/brax.metainfo.xml.in ${packaging_out}/${BRAX_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/brax.6.in ${packaging_out}/brax.6 @ONLY)
configure_file(packaging/changelog.in ${packaging_out}/changelog @ONLY)

# The manual and the changelog are installed compressed, without a time
# stamp in the gzip header so that the same tree packs the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${packaging_out}/brax.6.gz ${packaging_out}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -k -f brax.6 changelog
  WORKING_DIRECTORY ${packaging_out}
  DEPENDS ${packaging_out}/brax.6 ${packaging_out}/changelog)
add_custom_target(brax_compressed_docs ALL DEPENDS ${packaging_out}/brax.6.gz ${packaging_out}/changelog.gz)

install(TARGETS brax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/brax.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${BRAX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${BRAX_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${packaging_out}/brax.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md packaging/copyright ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
