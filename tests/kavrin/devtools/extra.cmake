# A hang of the GUI thread in an editor must fail the run, not stall it.
set_tests_properties(qml_kavrin_devtools PROPERTIES TIMEOUT 150)
