# Generators for the data in resources/. They need FreeType; the viewer itself does not, since
# what they make is committed.
find_package(Freetype)
if(FREETYPE_FOUND)
  add_executable(make_glyph_blobs tools/make_glyph_blobs.cpp)
  target_link_libraries(make_glyph_blobs PRIVATE Freetype::Freetype)
  target_include_directories(make_glyph_blobs PRIVATE ${CMAKE_SOURCE_DIR})
  add_executable(make_ui_font tools/make_ui_font.cpp)
  target_link_libraries(make_ui_font PRIVATE Freetype::Freetype)
  target_include_directories(make_ui_font PRIVATE ${CMAKE_SOURCE_DIR})
endif()

# Generators that need nothing beyond the C++ library (and glibc's iconv): the startup picture
# and the icon, drawn from the UI font and the glyph store, and the sample texts.
add_executable(make_pictures tools/make_pictures.cpp)
add_executable(make_samples tools/make_samples.cpp)

# Pages of a document as PNG files, painted by the viewer's own procedures with no display.
add_executable(vantrel-render tools/vantrel_render.cpp)
target_link_libraries(vantrel-render PRIVATE vantrel_core)
add_dependencies(vantrel_render_test vantrel-render)
