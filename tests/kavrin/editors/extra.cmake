# A hang of the GUI thread in an editor must fail the run, not stall it; the
# suite takes over two minutes under nice on a busy machine, so the bound is
# the one the other suites have.
set_tests_properties(qml_kavrin_editors PROPERTIES TIMEOUT 600)
set_tests_properties(kavrin_editors_tst_codeeditordocument PROPERTIES TIMEOUT 120)
# The document suite reads the line-height helper's limit.
target_include_directories(kavrin_editors_tst_codeeditordocument PRIVATE ${CMAKE_SOURCE_DIR}/kavrin)
# The long-line view is the library's own C++ type, tested directly.
target_include_directories(kavrin_editors_tst_longtextview PRIVATE ${CMAKE_SOURCE_DIR}/kavrin)
