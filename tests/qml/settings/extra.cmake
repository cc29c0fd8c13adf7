# The settings documents look at the stores from outside the program: a
# second connection to vorla.db, the settings file and a loopback listener.
# An object library, so that the pane documents' runner links the same probe.
add_library(vorla_storeprobe OBJECT ${CMAKE_CURRENT_LIST_DIR}/storeprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/storeprobe.h)
set_target_properties(vorla_storeprobe PROPERTIES AUTOMOC ON)
target_include_directories(vorla_storeprobe PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vorla_storeprobe PUBLIC vorla_testsupport Qt6::Qml Qt6::Network Qt6::Sql)
target_link_libraries(qml_qml_settings PRIVATE vorla_storeprobe)
