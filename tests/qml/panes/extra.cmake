# The pane documents reuse the settings documents' store probe: an exclusive
# lock on vorla.db from a second connection and a counting loopback listener.
target_link_libraries(qml_qml_panes PRIVATE vorla_storeprobe)
