# The install test runs the real cmake --install of this build tree.
target_compile_definitions(app_tst_install PRIVATE VORLA_CMAKE_COMMAND="${CMAKE_COMMAND}")

# The program with a hand from outside: runs a text once its saved connection
# opens, and closes its window on a line "close" (tst_quitduringrun).
qt_add_executable(app_quitprobe ${CMAKE_CURRENT_LIST_DIR}/quitprobe.cpp)
target_link_libraries(app_quitprobe PRIVATE vorla_launcher)
add_dependencies(app_tst_quitduringrun app_quitprobe)
target_compile_definitions(app_tst_quitduringrun PRIVATE VORLA_QUIT_PROBE="$<TARGET_FILE:app_quitprobe>")

# Helpers of the process tests: the program's start-up sequence run on other
# documents than the window, one helper per document.
set(_probe_dir ${CMAKE_CURRENT_LIST_DIR})
set(_probe_defs "")
foreach(_doc Error Item Report)
  string(TOLOWER ${_doc} _lower)
  set(_t launcherprobe_${_lower})
  qt_add_executable(${_t} ${_probe_dir}/launcherprobe.cpp)
  target_compile_definitions(${_t} PRIVATE PROBE_DOCUMENT="Probe${_doc}.qml")
  qt_add_resources(${_t} probe_${_lower}
    PREFIX /launcherprobe
    BASE ${_probe_dir}/probe
    FILES ${_probe_dir}/probe/Probe${_doc}.qml)
  target_link_libraries(${_t} PRIVATE vorla_launcher)
  add_dependencies(app_tst_launcher ${_t})
  string(TOUPPER ${_lower} _upper)
  list(APPEND _probe_defs VORLA_PROBE_${_upper}="$<TARGET_FILE:${_t}>")
endforeach()
target_compile_definitions(app_tst_launcher PRIVATE ${_probe_defs})
