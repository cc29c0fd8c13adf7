# The settings documents look at the stores from outside the program: a
# second connection to vorla.db, the settings file and a loopback listener.
target_sources(qml_qml_settings PRIVATE ${CMAKE_CURRENT_LIST_DIR}/storeprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/storeprobe.h)
target_include_directories(qml_qml_settings PRIVATE ${CMAKE_CURRENT_LIST_DIR})
