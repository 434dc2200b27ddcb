# The tests, one program a *_test.cpp file.
#
# A test says itself what of the build it runs, by the names of tests/support/built_program.h:
# BUILT_PROGRAM("vantrel") for a program, BUILD_TO_INSTALL for an install of the build. They are
# read here from its source and from the test support it includes, and what they name is made
# before the test; a name in the fixture a test derives from counts as the test's own. A test
# that writes VANTREL_BINARY_DIR itself is refused, so that no program of the build runs unnamed.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
# The real-window tests' own support (the X desktop, the viewer's process, the client on the
# screen, the window manager's close and drops) stands in x11/.
file(GLOB test_support_sources CONFIGURE_DEPENDS tests/support/*.cpp tests/support/x11/*.cpp)
add_library(vantrel_test_support STATIC ${test_support_sources})
# Playing a window manager's close button takes Xlib.
target_link_libraries(vantrel_test_support PUBLIC vantrel_program GTest::gtest PRIVATE X11::X11)
target_compile_definitions(vantrel_test_support PRIVATE VANTREL_BINARY_DIR="${CMAKE_BINARY_DIR}")

# What `source` needs of the build, in `programs` (the targets its BUILT_PROGRAM names) and
# `installs` (whether it names BUILD_TO_INSTALL). What is read is the source, then each header
# of tests/ it includes with the source beside the header, and so on down; each file read is
# kept in the global property test_files_read.
function(read_test_needs source programs installs)
  set(pending ${source})
  set(visited)
  set(named)
  set(install FALSE)
  while(pending)
    list(POP_FRONT pending path)
    list(APPEND visited ${path})
    # The names' own header defines them and uses none.
    if(NOT EXISTS ${path} OR path STREQUAL "${CMAKE_SOURCE_DIR}/tests/support/built_program.h")
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY test_files_read ${path})
    file(READ ${path} text)
    if(text MATCHES "VANTREL_BINARY_DIR")
      message(FATAL_ERROR "${path} reaches into the build's tree by VANTREL_BINARY_DIR: name what "
                          "it runs by tests/support/built_program.h, for the build to make it first")
    endif()
    string(REGEX MATCHALL "BUILT_PROGRAM\\(\"[^\"]+\"\\)" uses "${text}")
    foreach(use ${uses})
      string(REGEX REPLACE "^BUILT_PROGRAM\\(\"(.+)\"\\)$" "\\1" program ${use})
      list(APPEND named ${program})
    endforeach()
    if(text MATCHES "BUILD_TO_INSTALL")
      set(install TRUE)
    endif()
    string(REGEX MATCHALL "#include \"tests/[^\"]+\\.h\"" directives "${text}")
    foreach(directive ${directives})
      string(REGEX REPLACE "^#include \"(.+)\\.h\"$" "${CMAKE_SOURCE_DIR}/\\1" stem ${directive})
      foreach(next ${stem}.h ${stem}.cpp)
        if(NOT next IN_LIST visited AND NOT next IN_LIST pending)
          list(APPEND pending ${next})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES named)
  set(${programs} ${named} PARENT_SCOPE)
  set(${installs} ${install} PARENT_SCOPE)
endfunction()

get_property(installed_targets GLOBAL PROPERTY installed_targets)
# Programs whose cases share one costly fixture, made once a process (a package, an install
# into a system of its own): ctest runs each as one test, not a process a case.
set(one_process_tests package_test package_install_test)
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS tests/*_test.cpp)
# A package is made of the build that ships: the sanitizers' build would give one that needs
# their runtimes and that no user installs, so the package's tests run in the plain build alone.
if(VANTREL_SANITIZE)
  list(FILTER test_sources EXCLUDE REGEX "/tests/package/package_[a-z_]*test\\.cpp$")
endif()
foreach(source ${test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE vantrel_test_support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VANTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             VANTREL_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             VANTREL_VERSION="${PROJECT_VERSION}")
  read_test_needs(${source} programs installs)
  foreach(program ${programs})
    # A generator that needs a library this machine lacks is not made; its test fails, saying
    # which package to install.
    if(TARGET ${program})
      add_dependencies(${name} ${program})
    endif()
  endforeach()
  if(installs)
    add_dependencies(${name} ${installed_targets})
    target_compile_definitions(${name} PRIVATE VANTREL_CMAKE="${CMAKE_COMMAND}")
  endif()
  if(name IN_LIST one_process_tests)
    add_test(NAME ${name} COMMAND ${name})
  else()
    # Cases are named in words; their printed values stay out of the test names.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endforeach()
# The install into a system of its own takes the longest of all: ctest starts it first.
if(TARGET package_install_test)
  set_tests_properties(package_install_test PROPERTIES COST 1000 TIMEOUT 600)
endif()
# The room tests compile probes in the folders the rooms are built against, as the build does.
target_compile_definitions(rooms_test PRIVATE VANTREL_ROOM_VIEWS="${platform_views}"
                                              VANTREL_CXX_COMPILER="${CMAKE_CXX_COMPILER}")
target_compile_definitions(program_rooms_test PRIVATE VANTREL_PROGRAM_VIEWS="${program_views}"
                                                      VANTREL_CXX_COMPILER="${CMAKE_CXX_COMPILER}")
# A name added to a file read is a new need: the build reads them again when one changes.
get_property(test_files_read GLOBAL PROPERTY test_files_read)
list(REMOVE_DUPLICATES test_files_read)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${test_files_read})
