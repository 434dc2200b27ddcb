# What keeps rooms apart, on both sides of the layer (platform/rooms.cmake, rooms.cmake): a room is
# a static library of one folder that sees and links only the rooms it names and what they see in
# turn, all made before it.
file(WRITE ${CMAKE_BINARY_DIR}/generated/room_link_main.cpp "int main() {}\n")
# CMake leaves its header checks out of a plain build; the build runs them all the same.
add_custom_target(room_header_checks ALL)

# The room `name` of the side whose targets are `side`_NAME, and every room it sees through the
# rooms it uses, in `out`; kept for the rooms above it.
function(rooms_seen side name out)
  set(seen ${name})
  foreach(used ${ARGN})
    if(NOT TARGET ${side}_${used})
      message(FATAL_ERROR "the room ${name} uses ${used}, which is not a room below it")
    endif()
    get_property(below GLOBAL PROPERTY ${side}_room_sees_${used})
    list(APPEND seen ${below})
  endforeach()
  list(REMOVE_DUPLICATES seen)
  set_property(GLOBAL PROPERTY ${side}_room_sees_${name} ${seen})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A room is a folder that can be read at one go.
function(room_folder_fits folder)
  file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(LENGTH folder_sources count)
  if(count GREATER 40)
    message(FATAL_ERROR "${folder} holds ${count} source files, more than 40")
  endif()
endfunction()

# A room's folder `source` shown at `shown` to the rooms above it: all but what it keeps to itself
# in its own/ folder.
function(show_room_folder source shown)
  file(MAKE_DIRECTORY ${shown})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${source} ${source}/*)
  list(REMOVE_ITEM entries own)
  foreach(entry ${entries})
    file(CREATE_LINK ${source}/${entry} ${shown}/${entry} SYMBOLIC)
  endforeach()
endfunction()

# The interface target `target` holds the room's headers, seen through its view, in a header set
# that the build compiles on its own, as a header that only a room above includes would otherwise
# be compiled only where that room's view finds more.
function(room_header_set target view)
  target_sources(${target} INTERFACE FILE_SET HEADERS BASE_DIRS ${view} FILES ${ARGN})
  if(ARGN AND NOT VANTREL_FUZZ)
    set_property(TARGET ${target} PROPERTY VERIFY_INTERFACE_HEADER_SETS ON)
    add_dependencies(room_header_checks ${target}_verify_interface_header_sets)
  endif()
endfunction()

# The room's library linked whole, every object of it, into a program of its own with only what
# it links, so that a call into a room it does not see is an undefined reference.
function(room_links library)
  if(NOT VANTREL_FUZZ)
    add_executable(${library}_links ${CMAKE_BINARY_DIR}/generated/room_link_main.cpp)
    target_link_libraries(${library}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()
