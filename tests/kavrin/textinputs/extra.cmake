# The number stepper's formats and readings once more under a German locale,
# whose decimal separator is ",": it must still write and read ".". The run
# logs its locale, and the pass pattern asks for that line and a clean total.
add_test(NAME qml_kavrin_textinputs_de
  COMMAND qml_kavrin_textinputs -input ${CMAKE_CURRENT_LIST_DIR}/tst_numberstepper.qml)
vorla_test_properties(qml_kavrin_textinputs_de qml)
set_tests_properties(qml_kavrin_textinputs_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
