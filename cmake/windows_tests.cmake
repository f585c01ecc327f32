# The tests of the Windows build: GoogleTest compiled from Debian's sources with the cross
# compiler, each test program run under Wine through the wrapper below, in a prefix of the
# build's own.
set(QUILLFEN_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QUILLFEN_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(QUILLFEN_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
configure_file(
  ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh.in
  ${PROJECT_BINARY_DIR}/wine-run
  FILE_PERMISSIONS
  OWNER_READ
  OWNER_WRITE
  OWNER_EXECUTE
  GROUP_READ
  GROUP_EXECUTE
  WORLD_READ
  WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

# Wine's server, started before the tests and ended after them, so that no test leaves one
# behind for ctest to wait on.
add_test(NAME wine.start COMMAND ${PROJECT_BINARY_DIR}/wine-run --start)
add_test(NAME wine.stop COMMAND ${PROJECT_BINARY_DIR}/wine-run --stop)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine LABELS windows)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine LABELS windows)
