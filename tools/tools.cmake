# Generators for the data in resources/. They need FreeType; the viewer itself does not, since
# what they make is committed.
find_package(Freetype)
if(FREETYPE_FOUND)
  add_executable(make_glyph_blobs tools/make_glyph_blobs.cpp)
  target_link_libraries(make_glyph_blobs PRIVATE Freetype::Freetype)
endif()
