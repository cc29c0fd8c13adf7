# The database-window documents write their fixtures with the databases' own
# clients and read the clipboard back from the C++ side.
target_sources(qml_qml_dbwindows PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dbprobe.cpp ${CMAKE_CURRENT_LIST_DIR}/dbprobe.h)
target_include_directories(qml_qml_dbwindows PRIVATE ${CMAKE_CURRENT_LIST_DIR})
