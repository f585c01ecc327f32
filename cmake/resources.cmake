# quillfen_embed_resources(<target> <rc file>): compiles the resource script at build time and
# adds the generated source, which defines the program's resource module, to <target>. Every
# file the script names is a dependency, taken from the compiler's depfile, so the script stays
# the only list of resources.
# A cross build cannot run what it compiles, so it builds the compiler a second time, for this
# machine, in a build of the project's own that stops after its host tools.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(QUILLFEN_RC_COMPILER "${PROJECT_BINARY_DIR}/host/tools/rc_compiler/quillfen_rc_compiler")
  ExternalProject_Add(
    quillfen_host_tools
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${PROJECT_BINARY_DIR}/host"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQUILLFEN_HOST_TOOLS=ON
    BUILD_COMMAND ${CMAKE_COMMAND} --build . --target quillfen_rc_compiler
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${QUILLFEN_RC_COMPILER}"
    INSTALL_COMMAND "")
  set(QUILLFEN_RC_COMPILER_DEPENDS quillfen_host_tools "${QUILLFEN_RC_COMPILER}")
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/rc_compiler ${PROJECT_BINARY_DIR}/tools/rc_compiler)
  set(QUILLFEN_RC_COMPILER quillfen_rc_compiler)
  set(QUILLFEN_RC_COMPILER_DEPENDS quillfen_rc_compiler)
endif()

function(quillfen_embed_resources target rc_file)
  # In a static archive the module would lose to the layer's empty default, which the linker
  # may come to first.
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "OBJECT_LIBRARY")
    message(FATAL_ERROR "quillfen_embed_resources: ${target} must be an executable or an "
                        "OBJECT library, not a ${type}")
  endif()
  get_filename_component(script "${rc_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(stem "${script}" NAME_WE)
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_resources.cpp")
  set(outputs "${generated}")
  if(WIN32)
    # The script of what Windows itself reads from an .exe, for windres.
    set(windows_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_windows.rc")
    list(APPEND outputs "${windows_script}")
    set_property(TARGET ${target} PROPERTY QUILLFEN_WINDOWS_SCRIPT "${windows_script}")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${QUILLFEN_RC_COMPILER} "${script}" "${generated}" "${generated}.d" ${windows_script}
    DEPENDS ${QUILLFEN_RC_COMPILER_DEPENDS} "${script}"
    DEPFILE "${generated}.d"
    COMMENT "Compiling resource script ${rc_file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${generated}")
  # The generated source includes platform/resource/resource_module.h from the repository root.
  set_property(SOURCE "${generated}" TARGET_DIRECTORY ${target} APPEND
               PROPERTY INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}")
endfunction()
