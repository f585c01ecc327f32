# Sources of the layer's pictures: JPEG decoding behind IPicture, the stretched draw, and the
# file, archive and stream classes the picture holder loads through. JPEGs are decoded by
# TurboJPEG on Linux and by the system's imaging component on Windows.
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
if(WIN32)
  target_sources(quillfen_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder_wic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wic_codec.cpp
  )
  target_link_libraries(quillfen_platform PUBLIC windowscodecs ole32 uuid)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET GLOBAL libturbojpeg)
  target_sources(quillfen_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder_turbo.cpp)
  target_link_libraries(quillfen_platform PRIVATE PkgConfig::TURBOJPEG)
endif()
