# Sources of the layer's windowing: the window tree, messages, painting order, modal loops and
# the class library around them.
target_sources(quillfen_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/backend/backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ccmd_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cobject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cstatic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cwin_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cwnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_paint.cpp
)
