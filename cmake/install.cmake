# What `cmake --install` (and so the Debian package) puts where: the program with the
# games, its menu entry, the icon in every size, the software centre's description and a
# manual page made from --help. The data folder is the player's own (XDG), never the prefix.
set(GOLDIRON_INSTALL_BINDIR "games" CACHE STRING "Folder of the program under the prefix")
option(GOLDIRON_MAN_PAGE "Make the manual page with help2man (required when ON)" OFF)

set(desktop_id net.goldiron.goldiron)
# The menu entry starts the program by its full path: a menu's PATH may lack the games folder.
set(GOLDIRON_INSTALLED_BINARY ${CMAKE_INSTALL_PREFIX}/${GOLDIRON_INSTALL_BINDIR}/goldiron)
configure_file(data/desktop/${desktop_id}.desktop.in ${CMAKE_CURRENT_BINARY_DIR}/${desktop_id}.desktop @ONLY)

install(TARGETS goldiron RUNTIME DESTINATION ${GOLDIRON_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${desktop_id}.desktop DESTINATION share/applications)
install(FILES data/desktop/${desktop_id}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${GOLDIRON_ICON_DIR}/ DESTINATION share/icons/hicolor)

if(GOLDIRON_MAN_PAGE)
  find_program(HELP2MAN help2man REQUIRED)
  set(man_page ${CMAKE_CURRENT_BINARY_DIR}/goldiron.6)
  add_custom_command(
    OUTPUT ${man_page}
    COMMAND ${HELP2MAN} --no-info --section 6 --name "idle battle game with a Korean interface"
            --include ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop/goldiron.h2m
            --output ${man_page} $<TARGET_FILE:goldiron>
    DEPENDS goldiron ${CMAKE_CURRENT_SOURCE_DIR}/data/desktop/goldiron.h2m
    COMMENT "Making the manual page from --help"
    VERBATIM)
  add_custom_target(goldiron_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION share/man/man6)
endif()
