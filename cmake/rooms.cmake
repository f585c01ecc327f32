# quillfen_room(<target> [HEADERS <header>...]): gives the library <target> the include directory
# through which it and its users see the headers of its folder (all of them, or those listed),
# and nothing else of the tree. The headers are linked one by one into a directory of the build,
# so a library sees only its own headers and those of the libraries it links: an include of a
# folder above it, or of one it does not link, does not compile.
#
# Each header is also compiled on its own against its library (<target>_headers), so that a
# header included only from higher up cannot reach up either, and every header stands alone.
function(quillfen_room target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${PROJECT_BINARY_DIR}/rooms/${target}")
  if(arg_HEADERS)
    list(TRANSFORM arg_HEADERS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE headers)
  else()
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  endif()
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  set(checks)
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
    set(check "${PROJECT_BINARY_DIR}/rooms/${target}_headers/${name}.cpp")
    file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${folder}/${name}\"\n")
    list(APPEND checks "${check}")
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PRIVATE quillfen_warnings)
  endif()
  if(checks)
    add_library(${target}_headers OBJECT ${checks})
    target_link_libraries(${target}_headers PRIVATE ${target} quillfen_warnings)
  endif()
endfunction()
