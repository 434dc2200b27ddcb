// Where a test finds what the build made. The build reads these names from each test's source
// and from the test support it includes (tests/tests.cmake), and makes what they name before the
// test, so that a test built on its own never runs an old program or none. A test reaches the
// build's tree by these alone, a program named by a literal for the build to read it.
#pragma once

// The path of the program the build makes as the target `name`.
#define BUILT_PROGRAM(name) VANTREL_BINARY_DIR "/" name

// The build's tree, for `cmake --install` of it: a test that names it is made after everything
// the install takes, and is given VANTREL_CMAKE, the cmake that configured the build.
#define BUILD_TO_INSTALL VANTREL_BINARY_DIR
