# What a desktop needs of the program besides its binaries: the entry for the applications menu,
# the manual pages, the file types, the thumbnailer and the software centre's metainfo with its
# screenshots (the icons are installed with the tool that draws them).
install(FILES desktop/vantrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/vantrel.1 desktop/vantrel-render.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES desktop/vantrel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vantrel.xml)
install(FILES desktop/vantrel.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
# A software centre finds the metainfo under the name of the component it describes.
file(READ ${CMAKE_SOURCE_DIR}/desktop/vantrel.metainfo.xml metainfo)
string(REGEX MATCH "<id>([^<]+)</id>" _ "${metainfo}")
install(FILES desktop/vantrel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${CMAKE_MATCH_1}.metainfo.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                       ${CMAKE_SOURCE_DIR}/desktop/vantrel.metainfo.xml)

# The screenshots the metainfo names: the first page of each sample as a new main window shows it.
set(screenshots)
foreach(sample welcome chart)
  set(screenshot ${CMAKE_BINARY_DIR}/screenshots/${sample}.png)
  add_custom_command(
    OUTPUT ${screenshot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
    COMMAND vantrel-render -o ${screenshot} -- ${CMAKE_SOURCE_DIR}/samples/${sample}.gb
    DEPENDS vantrel-render ${CMAKE_SOURCE_DIR}/samples/${sample}.gb
    COMMENT "Painting the screenshot of ${sample}.gb")
  list(APPEND screenshots ${screenshot})
endforeach()
add_custom_target(screenshots ALL DEPENDS ${screenshots})
install(FILES ${screenshots} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrel/screenshots)
set_property(GLOBAL APPEND PROPERTY installed_targets screenshots)

# The licence goes wherever the program does.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
