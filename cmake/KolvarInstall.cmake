# Installation into any prefix: the program folder under <prefix>/lib/kolvar/ (everything the
# programs read beside themselves), links to the programs in <prefix>/bin, the desktop
# entries, file types and icons, the example tasks and the documents under <prefix>/share/.
include(GNUInstallDirs)

# Relative to the prefix; fixed rather than CMAKE_INSTALL_LIBDIR, which on Debian carries the
# architecture folder that a program folder does not need.
set(KOLVAR_INSTALL_PROGRAM_DIR "lib/kolvar" CACHE STRING
    "Where the program folder goes, relative to the installation prefix")

set(programs kolvar)
if(TARGET profilnik)
  list(APPEND programs profilnik)
endif()

install(TARGETS ${programs} RUNTIME DESTINATION ${KOLVAR_INSTALL_PROGRAM_DIR})
# The window and the drawing exports, which kolvar runs from its own folder; no link of its own.
if(TARGET kolvar-window)
  install(TARGETS kolvar-window RUNTIME DESTINATION ${KOLVAR_INSTALL_PROGRAM_DIR})
endif()
install(FILES ${KOLVAR_PROGRAM_DIR}/kolvar.lcf ${KOLVAR_PROGRAM_DIR}/kolvar.hnt
        DESTINATION ${KOLVAR_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${KOLVAR_PROGRAM_DIR}/Sortament DESTINATION ${KOLVAR_INSTALL_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.srt")
if(TARGET help_pages)
  install(DIRECTORY ${KOLVAR_PROGRAM_DIR}/help DESTINATION ${KOLVAR_INSTALL_PROGRAM_DIR})
endif()

# The example tasks, and the README and copyright where a Debian system keeps a package's
# documents.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvar/examples
        FILES_MATCHING PATTERN "*.kolvar")
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/doc/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolvar)

# Relative links, so the installed tree (and a package built from it) can move as a whole.
# The programs find their folder through /proc/self/exe, which names the link's target.
file(RELATIVE_PATH link_to_programs "/${CMAKE_INSTALL_BINDIR}" "/${KOLVAR_INSTALL_PROGRAM_DIR}")
foreach(program IN LISTS programs)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/${program} -> ${link_to_programs}/${program}\")
    file(CREATE_LINK \"${link_to_programs}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/${program}\")
  ")
endforeach()

if(KOLVAR_BUILD_GUI)
  set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
  install(FILES ${desktop}/kolvar.desktop ${desktop}/profilnik.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/kolvar-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME kolvar.xml)
  install(FILES ${desktop}/icons/kolvar.svg ${desktop}/icons/profilnik.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${desktop}/icons/application-x-kolvar-task.svg
                ${desktop}/icons/application-x-kolvar-catalog.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
endif()
