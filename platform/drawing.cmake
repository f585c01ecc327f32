# Sources of the layer's drawing.
target_sources(quillfen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cbitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cbrush.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cdc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cgdi_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cp1251.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cpaint_dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cpen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cstring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cwindow_dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
)
