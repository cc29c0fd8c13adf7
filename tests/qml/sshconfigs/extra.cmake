# The SSH configuration documents read the settings file and listen on
# loopback through the settings documents' probe, and look at known_hosts
# through a probe of their own.
target_link_libraries(qml_qml_sshconfigs PRIVATE vorla_storeprobe)
target_sources(qml_qml_sshconfigs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/knownhostsprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/knownhostsprobe.h)
target_include_directories(qml_qml_sshconfigs PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../settings
  ${CMAKE_CURRENT_LIST_DIR}/../../connections)
