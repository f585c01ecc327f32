# Sources of the layer's pictures: JPEG decoding behind IPicture, the stretched draw, and the
# file, archive and stream classes the picture holder loads through.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET GLOBAL libturbojpeg)

target_sources(quillfen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/carchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carchive_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cmem_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mul_div.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ole_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stretch_blit.cpp
)
target_link_libraries(quillfen_platform PRIVATE PkgConfig::TURBOJPEG)
