# The workspace body documents read the clipboard back exactly and watch a
# loopback listener that must never be asked for anything.
target_sources(qml_qml_wsbody PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wsbodyprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/wsbodyprobe.h)
target_include_directories(qml_qml_wsbody PRIVATE ${CMAKE_CURRENT_LIST_DIR})
