# The snippet documents look at the local store from outside the program
# (a second connection to vorla.db) and prepare the files they import.
target_sources(qml_qml_snippets PRIVATE ${CMAKE_CURRENT_LIST_DIR}/snippetprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/snippetprobe.h)
target_include_directories(qml_qml_snippets PRIVATE ${CMAKE_CURRENT_LIST_DIR})
