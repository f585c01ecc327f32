# Sources of the layer's resources: lookup in the embedded module, readers and image loading.
target_sources(quillfen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
)
