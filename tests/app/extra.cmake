# The install test runs the real cmake --install of this build tree.
target_compile_definitions(app_tst_install PRIVATE VORLA_CMAKE_COMMAND="${CMAKE_COMMAND}")
