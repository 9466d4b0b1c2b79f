# Installing (cmake --install, make install) and the Debian package (cpack,
# make package): the three programs, the demo tutorial, the manual pages, the
# lesson language's reference, the bash completion, and what the desktop
# needs (entries, file types, icon, AppStream metadata).
include(GNUInstallDirs)

install(TARGETS lessonplay quizplay lnkit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The devices module, in a folder of the package's own, which the players
# find relative to where they are installed. Under the system's multiarch
# folder where it has one (lib/x86_64-linux-gnu): a private module there is
# no library for ldconfig, which the package would otherwise run.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(LP_DEVICES_INSTALL_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/lessonplay)
else()
  set(LP_DEVICES_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/lessonplay)
endif()
install(TARGETS lp_devices LIBRARY DESTINATION ${LP_DEVICES_INSTALL_DIR})
file(RELATIVE_PATH devices_from_bin ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${LP_DEVICES_INSTALL_DIR})
set_target_properties(lessonplay quizplay PROPERTIES INSTALL_RPATH "$ORIGIN/${devices_from_bin}")
# Installing may strip the programs (cmake --install --strip, the package):
# they are stamped again afterwards, so that the installed files pass their
# own start-up check. This code runs after the strip of the rule above.
foreach(program lessonplay quizplay)
  install(CODE "execute_process(COMMAND \"$<TARGET_FILE:lp_stamp>\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

install(DIRECTORY ${CMAKE_BINARY_DIR}/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lessonplay/demo)
# The demo's README (how to start it, where its printed notes go) stays out of
# the lesson files the build makes, but comes with the installed demo.
install(FILES ${PROJECT_SOURCE_DIR}/examples/demo/README.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lessonplay/demo)
install(FILES ${LP_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/lesson-language.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(program lessonplay quizplay lnkit)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/completion/lessonplay
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

# The desktop's files (desktop/CMakeLists.txt).
set(desktop_src ${PROJECT_SOURCE_DIR}/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
install(FILES ${desktop_src}/${LP_APP_ID}.desktop ${desktop_src}/org.example.lessonplay.quizplay.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_src}/lessonplay-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME lessonplay.xml)
install(DIRECTORY ${desktop_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${desktop_out}/${LP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_out}/screenshots/demo.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lessonplay/screenshots)
# The package's own copyright and change log, as Debian keeps them.
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Compressed when built, not when installed: installs from one build tree may
# run side by side (the package tests), and none may see the file half written.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A plain install (no DESTDIR, as make install does) refreshes the desktop's
# caches itself; the package leaves that to the triggers of the packages
# that own them (shared-mime-info, desktop-file-utils, the icon theme).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    foreach(step \"update-mime-database;\${share}/mime\" \"update-desktop-database;-q;\${share}/applications\"
                 \"gtk-update-icon-cache;-q;-t;-f;\${share}/icons/hicolor\")
      list(GET step 0 tool)
      find_program(found \${tool})
      if(found)
        execute_process(COMMAND \${step} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
      endif()
      unset(found CACHE)
      unset(found)
    endforeach()
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lessonplay)
set(CPACK_PACKAGE_VENDOR "lessonplay")
set(CPACK_PACKAGE_CONTACT "lessonplay maintainers <lessonplay@lessonplay.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "players for text-mode tutorial lessons and quizzes")
set(CPACK_PACKAGE_DESCRIPTION
  "lessonplay plays text-mode tutorials (a configuration, chapter scripts, menus,\nquestions, screens and sounds) in a terminal or headless; quizplay plays quiz,\nmultiple-choice and test files; lnkit dumps and builds their file formats.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The dependencies are those dpkg-shlibdeps finds in the programs, not a list kept by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
