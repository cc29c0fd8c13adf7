# The currency field's formats and readings once more under a German locale,
# whose decimal separator is ",": the field must still write and read ".".
add_test(NAME qml_kavrin_formatted_de
  COMMAND qml_kavrin_formatted -input ${CMAKE_CURRENT_LIST_DIR}/tst_currencyinput.qml)
vorla_test_properties(qml_kavrin_formatted_de qml)
set_tests_properties(qml_kavrin_formatted_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
