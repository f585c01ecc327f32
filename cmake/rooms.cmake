# quillfen_room(<target>): gives the library <target>, built in a folder of platform/, the include
# directory through which it and its users see that folder's headers, and nothing else of the
# tree. The headers are linked one by one into a directory of the build, so a room sees only
# its own headers and those of the rooms it links: an include of a room above it, or of a
# folder below its own, does not compile.
function(quillfen_room target)
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${PROJECT_BINARY_DIR}/rooms/${target}")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PRIVATE quillfen_warnings)
endfunction()
