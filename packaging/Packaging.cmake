# Installation into the usual places and the Debian package. Included by the top-level
# CMakeLists.txt once every target exists.
#   cmake --install <build> [--prefix <folder>]
#   cpack --config <build>/CPackConfig.cmake     (or: cmake --build <build> --target package)
include(GNUInstallDirs)

set(QUIZZARIUM_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(QUIZZARIUM_APP_ID io.github.quizzarium.Quizzarium)

install(TARGETS quizzarium quizzarium-tst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The launcher finds the program and the samples beside itself, so the installed tree can be
# moved or installed under any prefix.
file(RELATIVE_PATH QUIZZARIUM_SAMPLES_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_DATADIR}/quizzarium/sample)
set(SAMPLES_FROM_BINDIR ${QUIZZARIUM_SAMPLES_FROM_BINDIR})
configure_file(${QUIZZARIUM_PACKAGING}/quizzarium-launcher.in ${PROJECT_BINARY_DIR}/packaging/quizzarium-launcher
               @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/quizzarium-launcher DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${QUIZZARIUM_PACKAGING}/${QUIZZARIUM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUIZZARIUM_PACKAGING}/${QUIZZARIUM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${QUIZZARIUM_PACKAGING}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# What the launcher copies into a new user's folder: the tests, pages, help and media, not
# the sources of the sample tests nor a report log left by a trial run.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quizzarium/sample
        USE_SOURCE_PERMISSIONS
        PATTERN src EXCLUDE
        PATTERN .gitignore EXCLUDE
        PATTERN raport.txt EXCLUDE)

# Manual pages, compressed as Debian keeps them; the launcher's page points to the program's.
set(QUIZZARIUM_MAN_DIR ${PROJECT_BINARY_DIR}/packaging/man)
file(MAKE_DIRECTORY ${QUIZZARIUM_MAN_DIR})
set(QUIZZARIUM_MAN_PAGES)
foreach(page ${QUIZZARIUM_PACKAGING}/quizzarium.1 ${PROJECT_SOURCE_DIR}/docs/quizzarium-tst.1)
    get_filename_component(name ${page} NAME)
    add_custom_command(
        OUTPUT ${QUIZZARIUM_MAN_DIR}/${name}.gz
        COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${page} ${QUIZZARIUM_MAN_DIR}/${name}.gz
        DEPENDS ${page}
        VERBATIM)
    list(APPEND QUIZZARIUM_MAN_PAGES ${QUIZZARIUM_MAN_DIR}/${name}.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${QUIZZARIUM_MAN_PAGES})
file(CREATE_LINK quizzarium.1.gz ${QUIZZARIUM_MAN_DIR}/quizzarium-launcher.1.gz SYMBOLIC)
install(FILES ${QUIZZARIUM_MAN_PAGES} ${QUIZZARIUM_MAN_DIR}/quizzarium-launcher.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. shlibdeps finds the libraries the programs link; the rest are what
# they load at run time: the media framework's plugins for WAV, MIDI and the old AVI
# codecs, the MIDI soundfont, the fonts that stand in for the designed ones, and Qt's
# platform plugins.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quizzarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${QUIZZARIUM_AUTHOR_NAME})
set(CPACK_PACKAGE_CONTACT "${QUIZZARIUM_AUTHOR_NAME} <${QUIZZARIUM_CONTACT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiple-choice tests and HTML presentations for the classroom")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A teacher writes multiple-choice tests with pictures, sounds and videos in the
built-in editor; a learner takes them one question after another and the
results go to a plain text report. The program also shows HTML pages as
presentations whose links play sounds and films. Polish user interface.
The package includes quizzarium-tst, which shows, prints and converts tests
to and from Moodle formats.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, timgm6mb-soundfont, fonts-liberation, qt6-qpa-plugins")
# Program links of presentations may name Windows programs.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS wine)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
