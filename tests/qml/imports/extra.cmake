# The import documents write fixture files, make SQLite files, list the
# imports folder and put a fake `docker` on the search path through a probe.
target_sources(qml_qml_imports PRIVATE ${CMAKE_CURRENT_LIST_DIR}/importprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/importprobe.h)
target_include_directories(qml_qml_imports PRIVATE ${CMAKE_CURRENT_LIST_DIR})
