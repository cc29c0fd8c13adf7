# The pane documents reuse the settings documents' store probe: an exclusive
# lock on vorla.db from a second connection and a counting loopback listener.
# The header is moc'ed here: automoc takes it for the settings runner only.
qt_wrap_cpp(_panes_probe_moc ${CMAKE_SOURCE_DIR}/tests/qml/settings/storeprobe.h TARGET qml_qml_panes)
target_sources(qml_qml_panes PRIVATE ${CMAKE_SOURCE_DIR}/tests/qml/settings/storeprobe.cpp ${_panes_probe_moc})
target_include_directories(qml_qml_panes PRIVATE ${CMAKE_SOURCE_DIR}/tests/qml/settings)
