# quillfen_embed_resources(<target> <rc file>): compiles the resource script at build time and
# adds the generated source, which defines the program's resource module, to <target>. Every
# file the script names is a dependency, taken from the compiler's depfile, so the script stays
# the only list of resources.
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/rc_compiler ${PROJECT_BINARY_DIR}/tools/rc_compiler)

function(quillfen_embed_resources target rc_file)
  # The layer refers to the module weakly, which would not pull it out of a static archive.
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "OBJECT_LIBRARY")
    message(FATAL_ERROR "quillfen_embed_resources: ${target} must be an executable or an "
                        "OBJECT library, not a ${type}")
  endif()
  get_filename_component(script "${rc_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(stem "${script}" NAME_WE)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp")
  add_custom_command(
    OUTPUT "${generated}"
    COMMAND quillfen_rc_compiler "${script}" "${generated}" "${generated}.d"
    DEPENDS quillfen_rc_compiler "${script}"
    DEPFILE "${generated}.d"
    COMMENT "Compiling resource script ${rc_file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
  # The generated source includes platform/resource/resource_module.h from the repository root.
  set_property(SOURCE "${generated}" TARGET_DIRECTORY ${target} APPEND
               PROPERTY INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}")
endfunction()
