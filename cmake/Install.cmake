# cmake --install build --prefix P: the program and its tools, the control and
# reader libraries, the read-only files, a desktop entry and its icon. The
# shop's data is never part of an install: it lives in the program folder.
install(TARGETS mbrdesk mkdb regctl rdsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS TarnwickICRW rfreader LIBRARY DESTINATION ${MBRDESK_INSTALL_LIBDIR})
install(FILES resources/m.xlsx DESTINATION ${MBRDESK_INSTALL_DATADIR})
install(DIRECTORY resources/skins resources/help DESTINATION ${MBRDESK_INSTALL_DATADIR})
# The desktop entry names the installed program by its absolute path, written
# at install time: a desktop session's PATH often lacks the install's bin.
install(CODE "set(MBRDESK_DESKTOP_SOURCE \"${CMAKE_SOURCE_DIR}/resources/mbrdesk.desktop\")
  set(MBRDESK_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  set(MBRDESK_PROGRAM \"${CMAKE_INSTALL_BINDIR}/mbrdesk\")")
install(SCRIPT cmake/InstallDesktopEntry.cmake)
install(FILES resources/icons/mbrdesk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
