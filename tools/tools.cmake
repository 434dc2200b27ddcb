# Generators for the data in resources/. They need FreeType; the viewer itself does not, since
# what they make is committed.
find_package(Freetype)
if(FREETYPE_FOUND)
  add_executable(make_glyph_blobs tools/make_glyph_blobs.cpp)
  target_link_libraries(make_glyph_blobs PRIVATE Freetype::Freetype)
  target_include_directories(make_glyph_blobs PRIVATE ${CMAKE_SOURCE_DIR})
  # The second store leaves out what the blobs draw, by the program's own GB2312 codes (and
  # not through the program, which carries the store).
  add_executable(make_second_store tools/make_second_store.cpp text/gbcode.cpp ${gbcode_source})
  target_link_libraries(make_second_store PRIVATE Freetype::Freetype)
  target_include_directories(make_second_store PRIVATE ${CMAKE_SOURCE_DIR}
                                                       ${CMAKE_SOURCE_DIR}/platform)
  add_executable(make_ui_font tools/make_ui_font.cpp)
  target_link_libraries(make_ui_font PRIVATE Freetype::Freetype)
  target_include_directories(make_ui_font PRIVATE ${CMAKE_SOURCE_DIR})
endif()

# Generators that need nothing beyond the C++ library (and glibc's iconv): the startup picture
# and the icon, drawn from the UI font and the glyph store, and the sample texts.
add_executable(make_pictures tools/make_pictures.cpp)
add_executable(make_samples tools/make_samples.cpp)

# Pages of a document as PNG files, painted by the viewer's own procedures with no display.
add_executable(vantrel-render tools/vantrel_render.cpp tools/render_command_line.cpp
                              tools/page_file.cpp tools/page_thumbnail.cpp)
target_link_libraries(vantrel-render PRIVATE vantrel_program)
target_compile_definitions(vantrel-render PRIVATE VANTREL_VERSION="${PROJECT_VERSION}")
install(TARGETS vantrel-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_property(GLOBAL APPEND PROPERTY installed_targets vantrel-render)

# The icon in the desktop's icon theme, at the sizes of its folders, grown from the 32 x 32 icon
# by whole pixels.
add_executable(make_icon_png tools/make_icon_png.cpp)
target_link_libraries(make_icon_png PRIVATE vantrel_program)
set(icon_pngs)
foreach(scale 1 2 4)
  math(EXPR side "32 * ${scale}")
  set(icon_folder ${CMAKE_BINARY_DIR}/icons/${side}x${side})
  add_custom_command(
    OUTPUT ${icon_folder}/vantrel.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
    COMMAND make_icon_png ${CMAKE_SOURCE_DIR}/resources/tavu.ico ${scale} ${icon_folder}/vantrel.png
    DEPENDS make_icon_png ${CMAKE_SOURCE_DIR}/resources/tavu.ico
    COMMENT "Drawing the ${side} x ${side} icon")
  install(FILES ${icon_folder}/vantrel.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
  list(APPEND icon_pngs ${icon_folder}/vantrel.png)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_pngs})
set_property(GLOBAL APPEND PROPERTY installed_targets desktop_icons)
