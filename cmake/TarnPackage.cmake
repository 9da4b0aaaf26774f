# The Debian package of both programs (scripts/package.sh runs it): what `cmake --install`
# installs, under /usr, with the copyright file and the changelog Debian asks for.

# The package carries the version the player shows in its About box.
file(STRINGS ${PROJECT_SOURCE_DIR}/player/shell/version.h version_line REGEX "playerVersion = \"")
string(REGEX REPLACE ".*playerVersion = \"([^\"]+)\".*" "\\1" player_version "${version_line}")
if(NOT player_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The project's version ${PROJECT_VERSION} is not the player's ${player_version}")
endif()

set(TARN_DEB_PACKAGE tarntvradio)
set(TARN_DEB_RELEASE 1)
set(TARN_DEB_VERSION ${PROJECT_VERSION}-${TARN_DEB_RELEASE})
set(TARN_DEB_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${TARN_DEB_PACKAGE})

# Files compressed as Debian's tools expect (gzip -9n: no name, no time stamp), made with the build.
set(TARN_GZIPPED "")
function(tarn_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
  set(TARN_GZIPPED ${TARN_GZIPPED} ${output} PARENT_SCOPE)
endfunction()

# The changelog and the copyright file, where Debian keeps them; the programs' manual pages.
set(packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging}/changelog.Debian @ONLY)
tarn_gzip(${packaging}/changelog.Debian ${packaging}/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging}/changelog.Debian.gz DESTINATION ${TARN_DEB_DOCDIR})
foreach(program tarntvradio zededirarerovidor)
  tarn_gzip(${PROJECT_SOURCE_DIR}/packaging/${program}.1 ${packaging}/${program}.1.gz)
  install(FILES ${packaging}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(tarn_packaging_files ALL DEPENDS ${TARN_GZIPPED})

# cpack builds nothing itself: scripts/package.sh builds what the package holds, and the test that
# makes the package runs after the whole build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TARN_DEB_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnby Software")
set(CPACK_PACKAGE_CONTACT "Tarnby Software <packages@tarnbysoftware.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "internet radio and TV player with an audio recorder")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarnby's station player keeps a catalogue of internet radio and TV stations,
shows it filtered by kind, favourites and bandwidth, and by genre and
country, and plays the chosen station through libmpv, GStreamer or a
remote-controlled MPRIS music player. Tarnby's Audio Recorder records the
sound input to MP3, WMA or OGG files; the player starts it docked under its
own window and schedules recordings from its command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARN_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarnbysoftware.com/")
# The libraries the programs and engine modules link, found by dpkg-shlibdeps; the mixer the
# programs start; recommended: the GStreamer plugins the playbin engine loads, the OpenGL drivers of
# libmpv's video output, a sound server and the desktop's opener of addresses and folders.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "pavucontrol")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, libgl1-mesa-dri, pipewire-pulse | pulseaudio, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "audacious, qt6-wayland, xwayland")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/dropldconfig.cmake)
include(CPack)
