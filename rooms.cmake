# The program, one static library a room, from the bottom: text/ (the readings), document/ (the
# engine over a file it is handed), layout/ (the view and the reader's tools bound to the window),
# glyphs/, shell/. A room sees and links only the rooms below it and the layer (or the part of the
# layer it names), so an include or a call that runs up fails the build:
# - each room compiles against a folder of its own in the build tree that holds links to its own
#   folder, to the folders of the rooms below and to the layer as the program sees it, and its
#   files include one another from there ("document/docindex.h"), so a header of a room above is
#   not found; every header of the room is in a header set seen through that folder, which the
#   build compiles on its own too;
# - each room is linked whole, every object of it, into a program of its own with only the rooms
#   below it and the layer, so a call into a room above is an undefined reference.
set(program_views ${CMAKE_BINARY_DIR}/program_rooms)

# The layer as a room of the program sees it, in `folder`: the entries of platform/ named (the
# headers beside win.h, the rooms' folders), each room's but for what it keeps to itself in its
# own/ folder, which no room above it sees, on either side of the layer.
function(show_platform folder)
  file(MAKE_DIRECTORY ${folder})
  foreach(entry ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/platform/${entry})
      message(FATAL_ERROR "platform/ holds no ${entry} to show")
    endif()
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/platform/${entry})
      show_room_folder(${CMAKE_SOURCE_DIR}/platform/${entry} ${folder}/${entry})
    else()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${entry} ${folder}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The whole layer, as the rooms from document/ up see it.
file(REMOVE_RECURSE ${program_views})
set(whole_platform ${program_views}/platform)
file(GLOB platform_entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE
     ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/platform/*)
show_platform(${whole_platform} ${platform_entries})
# The layer's libraries without the source tree that the layer's target shows its users.
add_library(program_platform INTERFACE)
get_target_property(platform_libraries platform INTERFACE_LINK_LIBRARIES)
target_link_libraries(program_platform INTERFACE ${platform_libraries})

# program_room(NAME [USES room...] [LAYER entry...] [SOURCES file...] [EXCEPT file...])
# LAYER: the entries of platform/ the room sees and the layer's rooms among them that it links,
# when not the whole layer. EXCEPT: sources of the folder that the room's library leaves to a
# program of its own.
function(program_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "USES;LAYER;SOURCES;EXCEPT")
  rooms_seen(program ${name} seen ${room_USES})
  room_folder_fits(${name})

  set(view ${program_views}/${name})
  file(MAKE_DIRECTORY ${view})
  foreach(room ${seen})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${room} ${view}/${room} SYMBOLIC)
  endforeach()
  set(layer_libraries program_platform)
  if(room_LAYER)
    show_platform(${view}/platform ${room_LAYER})
    set(layer_libraries)
    foreach(entry ${room_LAYER})
      if(TARGET platform_${entry})
        list(APPEND layer_libraries platform_${entry})
      endif()
    endforeach()
  else()
    file(CREATE_LINK ${whole_platform} ${view}/platform SYMBOLIC)
  endif()

  # The room's headers as its view shows them; the view, and the layer's folder in it for the
  # layer's headers that include one another, are the include folders that the room's files and
  # the check of its headers get.
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${name}/*.h)
  list(TRANSFORM headers PREPEND ${view}/)
  add_library(program_${name}_view INTERFACE)
  target_include_directories(program_${name}_view INTERFACE ${view}/platform)
  room_header_set(program_${name}_view ${view} ${headers})
  target_link_libraries(program_${name}_view INTERFACE ${layer_libraries})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(TRANSFORM room_EXCEPT PREPEND ${CMAKE_SOURCE_DIR}/${name}/)
  list(REMOVE_ITEM sources ${room_EXCEPT})
  list(TRANSFORM room_USES PREPEND program_ OUTPUT_VARIABLE used_libraries)
  add_library(program_${name} STATIC ${sources} ${room_SOURCES})
  target_link_libraries(program_${name} PUBLIC ${used_libraries} ${layer_libraries}
                        PRIVATE program_${name}_view)
  room_links(program_${name})
endfunction()

# The readings are bytes in, characters out: of the layer they see the byte stream, the types and
# the string calls, and no window, message or drawing.
program_room(text LAYER bytestream.h wintypes.h base files SOURCES ${gbcode_source}
             ${widecode_source})
program_room(document USES text)
program_room(layout USES document)
program_room(glyphs USES layout)
# main() alone makes the viewer of the program: the tests, the benchmarks, the fuzzers and the
# tools that paint as the viewer paints link the rest.
program_room(shell USES glyphs EXCEPT main.cpp)

# The whole program as its tests, tools and benchmarks see it: every room, and the source tree
# for their own headers and the layer's insides that they look into.
add_library(vantrel_program INTERFACE)
target_link_libraries(vantrel_program INTERFACE program_shell platform)
