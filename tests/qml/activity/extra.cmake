# The activity documents feed the log from the C++ side (AI and HEALTH entries
# have no QML path) and watch a loopback listener that must stay silent.
target_sources(qml_qml_activity PRIVATE ${CMAKE_CURRENT_LIST_DIR}/activityprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/activityprobe.h)
target_include_directories(qml_qml_activity PRIVATE ${CMAKE_CURRENT_LIST_DIR})
