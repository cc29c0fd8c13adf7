# The AI documents talk to a loopback HTTP server standing in for the AI
# provider, and watch a second one that must never be asked.
target_sources(qml_qml_ai PRIVATE ${CMAKE_CURRENT_LIST_DIR}/aiprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/aiprobe.h)
target_include_directories(qml_qml_ai PRIVATE ${CMAKE_CURRENT_LIST_DIR})
