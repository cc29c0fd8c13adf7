# A hang of the GUI thread in the editor must fail the run, not stall it.
set_tests_properties(qml_kavrin_editor PROPERTIES TIMEOUT 120)
set_tests_properties(kavrin_editor_tst_codeeditordocument PROPERTIES TIMEOUT 120)
# The document suite reads the line-height helper's limit.
target_include_directories(kavrin_editor_tst_codeeditordocument PRIVATE ${CMAKE_SOURCE_DIR}/kavrin)
# The long-line view is the library's own C++ type, tested directly.
target_include_directories(kavrin_editor_tst_longtextview PRIVATE ${CMAKE_SOURCE_DIR}/kavrin)
