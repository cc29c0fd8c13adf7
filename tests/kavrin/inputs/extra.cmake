# The number field's rules once more under a German locale, whose decimal
# separator is ",": the field must still write and read ".". The run logs
# its locale, and the pass pattern asks for that line and a clean total.
add_test(NAME qml_kavrin_inputs_de
  COMMAND qml_kavrin_inputs -input ${CMAKE_CURRENT_LIST_DIR}/tst_numberinput.qml)
vorla_test_properties(qml_kavrin_inputs_de qml)
set_tests_properties(qml_kavrin_inputs_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
# The currency field's and the slider field's formats and readings once more
# under a German locale, whose decimal separator is ",": they must still
# write and read ".". Each run logs its locale, and the pass pattern asks for
# that line and a clean total.
foreach(_doc currencyinput sliderwithinput)
  add_test(NAME qml_kavrin_inputs_${_doc}_de
    COMMAND qml_kavrin_inputs -input ${CMAKE_CURRENT_LIST_DIR}/tst_${_doc}.qml)
  vorla_test_properties(qml_kavrin_inputs_${_doc}_de qml)
  set_tests_properties(qml_kavrin_inputs_${_doc}_de PROPERTIES
    ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
    PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
endforeach()
# The number stepper's formats and readings once more under a German locale,
# whose decimal separator is ",": it must still write and read ".". The run
# logs its locale, and the pass pattern asks for that line and a clean total.
add_test(NAME qml_kavrin_inputs_numberstepper_de
  COMMAND qml_kavrin_inputs -input ${CMAKE_CURRENT_LIST_DIR}/tst_numberstepper.qml)
vorla_test_properties(qml_kavrin_inputs_numberstepper_de qml)
set_tests_properties(qml_kavrin_inputs_numberstepper_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
