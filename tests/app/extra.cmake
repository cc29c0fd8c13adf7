# The install test runs the real cmake --install of this build tree.
target_compile_definitions(app_tst_install PRIVATE VORLA_CMAKE_COMMAND="${CMAKE_COMMAND}")

# The program with a hand from outside: runs a text once its saved connection
# opens, and closes its window on a line "close" (tst_quitduringrun).
qt_add_executable(app_quitprobe ${CMAKE_CURRENT_LIST_DIR}/quitprobe.cpp)
target_link_libraries(app_quitprobe PRIVATE vorla_launcher)
add_dependencies(app_tst_quitduringrun app_quitprobe)
target_compile_definitions(app_tst_quitduringrun PRIVATE VORLA_QUIT_PROBE="$<TARGET_FILE:app_quitprobe>")
