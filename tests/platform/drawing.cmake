# Tests of the layer's drawing: device contexts, drawing objects, the font and 1251 strings.
add_executable(
  platform_drawing_tests
  ${CMAKE_CURRENT_LIST_DIR}/drawing_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_objects_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_raster_test.cpp ${CMAKE_CURRENT_LIST_DIR}/drawing_text_test.cpp)
target_link_libraries(platform_drawing_tests PRIVATE quillfen_test_support GTest::gtest_main
                                                     quillfen_warnings)
quillfen_discover_tests(platform_drawing_tests)

# Drawing in windows of the layer, on the headless backend, in a test dialog of their own.
add_executable(platform_drawing_paint_tests ${CMAKE_CURRENT_LIST_DIR}/drawing_test_support.cpp
                                            ${CMAKE_CURRENT_LIST_DIR}/drawing_paint_test.cpp)
quillfen_embed_resources(platform_drawing_paint_tests ${CMAKE_CURRENT_LIST_DIR}/fixtures/drawing.rc)
target_compile_definitions(platform_drawing_paint_tests
                           PRIVATE QUILLFEN_DRAWING_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
target_link_libraries(platform_drawing_paint_tests PRIVATE quillfen_headless quillfen_test_support
                                                           GTest::gtest_main quillfen_warnings)
quillfen_discover_tests(platform_drawing_paint_tests)

# A character outside code page 1251 in a _cp1251 literal fails the build.
add_test(NAME cp1251_literal_outside_the_code_page_is_refused
         COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}
                 ${CMAKE_CURRENT_LIST_DIR}/cp1251_rejects.cpp)
set_tests_properties(cp1251_literal_outside_the_code_page_is_refused
                     PROPERTIES PASS_REGULAR_EXPRESSION "outside code page 1251")
