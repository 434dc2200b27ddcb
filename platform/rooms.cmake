# The windowing layer, one static library a room. A room sees and links only the rooms it names
# and what they see in turn, all made before it, so an include or a call that runs up or
# sideways fails the build:
# - each room compiles against a folder of its own in the build tree that holds links to those
#   rooms' folders and no others, and its files include one another relative to platform/
#   ("core/window.h"), so a header of any other room is not found, nor one that a room keeps to
#   itself in its own/ folder (its state in the layer, whose type only the room may see into);
#   every header of the room is compiled there on its own too, as a header that only a room
#   above includes would otherwise be compiled only where that room's view finds more;
# - each room is linked whole, every object of it, into a program of its own with only the
#   rooms below it, so a call into a room that is not below it is an undefined reference.
set(platform_views ${CMAKE_BINARY_DIR}/platform_rooms)
file(WRITE ${CMAKE_BINARY_DIR}/generated/room_link_main.cpp "int main() {}\n")

# platform_room(NAME [USES room...] [SOURCES file...] [LIBRARIES target...])
function(platform_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "USES;SOURCES;LIBRARIES")
  set(seen ${name})
  foreach(used ${room_USES})
    if(NOT TARGET platform_${used})
      message(FATAL_ERROR "the room ${name} uses ${used}, which is not a room below it")
    endif()
    get_property(below GLOBAL PROPERTY platform_room_sees_${used})
    list(APPEND seen ${below})
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set_property(GLOBAL PROPERTY platform_room_sees_${name} ${seen})

  set(view ${platform_views}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${name} ${view}/${name} SYMBOLIC)
  list(REMOVE_ITEM seen ${name})
  foreach(room ${seen})
    # What a room keeps to itself in its own/ folder is not linked into the views of the rooms
    # above it.
    file(MAKE_DIRECTORY ${view}/${room})
    file(GLOB shown CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE
         ${CMAKE_SOURCE_DIR}/platform/${room} ${CMAKE_SOURCE_DIR}/platform/${room}/*)
    list(REMOVE_ITEM shown own)
    foreach(entry ${shown})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/platform/${room}/${entry} ${view}/${room}/${entry}
           SYMBOLIC)
    endforeach()
  endforeach()

  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/platform
       ${CMAKE_SOURCE_DIR}/platform/${name}/*.h ${CMAKE_SOURCE_DIR}/platform/${name}/own/*.h)
  set(header_checks)
  foreach(header ${headers})
    set(check ${CMAKE_BINARY_DIR}/platform_headers/${header}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${header}\"\n")
    list(APPEND header_checks ${check})
  endforeach()
  if(header_checks AND NOT VANTREL_FUZZ)
    add_library(platform_${name}_headers OBJECT ${header_checks})
    target_include_directories(platform_${name}_headers PRIVATE ${view})
    target_link_libraries(platform_${name}_headers PRIVATE ${room_LIBRARIES})
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${name}/*.cpp)
  list(TRANSFORM room_USES PREPEND platform_ OUTPUT_VARIABLE used_libraries)
  if(NOT sources AND NOT room_SOURCES)
    # Declarations only: nothing to compile, nothing to link.
    add_library(platform_${name} INTERFACE)
    target_link_libraries(platform_${name} INTERFACE ${used_libraries})
    return()
  endif()
  add_library(platform_${name} STATIC ${sources} ${room_SOURCES})
  target_include_directories(platform_${name} PRIVATE ${view})
  target_link_libraries(platform_${name} PUBLIC ${used_libraries} PRIVATE ${room_LIBRARIES})

  if(NOT VANTREL_FUZZ)
    add_executable(platform_${name}_links ${CMAKE_BINARY_DIR}/generated/room_link_main.cpp)
    target_link_libraries(platform_${name}_links PRIVATE
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,platform_${name}>")
  endif()
endfunction()

platform_room(backend)
platform_room(core USES backend)
platform_room(files USES core)
platform_room(resources USES core SOURCES ${resource_source})
platform_room(gdi USES core files resources)
platform_room(paint USES gdi)
platform_room(nonclient USES paint)
platform_room(controls USES nonclient)
platform_room(dialogs USES controls)
# Starting the whole layer, and counting what it holds, room by room.
platform_room(layer USES nonclient)
# The SDL backend answers X errors about its own windows itself.
platform_room(sdl USES core LIBRARIES SDL2::SDL2 X11::X11)
platform_room(headless USES core LIBRARIES PNG::PNG)

# The whole layer as the program, its tests and its tools see it: the front door (platform/win.h)
# and every room.
add_library(platform INTERFACE)
target_include_directories(platform INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(platform INTERFACE platform_dialogs platform_layer platform_sdl
                                                platform_headless)
