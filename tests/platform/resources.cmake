# Tests of resource lookup, the bitmap, icon and dialog-template readers and image loading, in
# an executable of their own since they embed their own fixture module.
add_executable(
  platform_resource_tests
  ${CMAKE_CURRENT_LIST_DIR}/resource_lookup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_readers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_loader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_test_support.cpp)
quillfen_embed_resources(platform_resource_tests ${CMAKE_CURRENT_LIST_DIR}/fixtures/resources.rc)
target_link_libraries(platform_resource_tests PRIVATE quillfen_platform GTest::gtest_main
                                                      quillfen_warnings)
quillfen_discover_tests(platform_resource_tests)
