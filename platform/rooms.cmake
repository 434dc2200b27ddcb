# The windowing layer, one static library a room. A room sees and links only the rooms it names
# and what they see in turn, all made before it, so an include or a call that runs up or
# sideways fails the build:
# - each room compiles against a folder of its own in the build tree that holds links to those
#   rooms' folders and no others, and its files include one another relative to platform/
#   ("core/window.h"), so a header of any other room is not found, nor one that a room keeps to
#   itself in its own/ folder (its state in the layer, whose type only the room may see into);
#   every header of the room is in a header set seen through that folder, which CMake compiles
#   on its own too, as a header that only a room above includes would otherwise be compiled only
#   where that room's view finds more;
# - each room is linked whole, every object of it, into a program of its own with only the
#   rooms below it, so a call into a room that is not below it is an undefined reference.
set(platform_views ${CMAKE_BINARY_DIR}/platform_rooms)

# platform_room(NAME [USES room...] [SOURCES file...] [LIBRARIES target...])
function(platform_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "USES;SOURCES;LIBRARIES")
  rooms_seen(platform ${name} seen ${room_USES})
  room_folder_fits(platform/${name})
  room_folder_fits(platform/${name}/own)

  set(view ${platform_views}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${name} ${view}/${name} SYMBOLIC)
  list(REMOVE_ITEM seen ${name})
  foreach(room ${seen})
    show_room_folder(${CMAKE_SOURCE_DIR}/platform/${room} ${view}/${room})
  endforeach()

  # The room's headers as its view shows them; the view is the one include folder that the
  # room's files and the check of its headers get. The libraries come along, as a header may
  # include theirs.
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/platform
       ${CMAKE_SOURCE_DIR}/platform/${name}/*.h ${CMAKE_SOURCE_DIR}/platform/${name}/own/*.h)
  list(TRANSFORM headers PREPEND ${view}/)
  add_library(platform_${name}_headers INTERFACE)
  room_header_set(platform_${name}_headers ${view} ${headers})
  target_link_libraries(platform_${name}_headers INTERFACE ${room_LIBRARIES})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${name}/*.cpp)
  list(TRANSFORM room_USES PREPEND platform_ OUTPUT_VARIABLE used_libraries)
  if(NOT sources AND NOT room_SOURCES)
    # Declarations only: nothing to compile, nothing to link.
    add_library(platform_${name} INTERFACE)
    target_link_libraries(platform_${name} INTERFACE ${used_libraries})
    return()
  endif()
  add_library(platform_${name} STATIC ${sources} ${room_SOURCES})
  target_link_libraries(platform_${name} PUBLIC ${used_libraries}
                        PRIVATE platform_${name}_headers ${room_LIBRARIES})
  room_links(platform_${name})
endfunction()

platform_room(backend)
platform_room(base)
platform_room(system USES base backend)
platform_room(core USES system)
platform_room(files USES base)
platform_room(resources USES base SOURCES ${resource_source})
platform_room(gdi USES core files resources)
platform_room(paint USES gdi)
platform_room(nonclient USES paint)
platform_room(controls USES nonclient)
platform_room(dialogs USES controls)
# Starting the whole layer, and counting what it holds, room by room.
platform_room(layer USES nonclient)
# The SDL backend answers X errors about its own windows itself.
platform_room(sdl USES backend LIBRARIES SDL2::SDL2 X11::X11)
platform_room(headless USES backend base LIBRARIES PNG::PNG)
platform_room(inspection USES core headless)

# The whole layer as the program, its tests and its tools see it: the front door (platform/win.h)
# and every room.
add_library(platform INTERFACE)
target_include_directories(platform INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(platform INTERFACE platform_dialogs platform_layer platform_sdl
                                                platform_headless platform_inspection)
