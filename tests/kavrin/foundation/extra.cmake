# The committed glyph table against the installed icon package.
add_test(NAME kavrin_foundation_gen_icons
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-gen-icons.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/gen-icons-check)
vorla_test_properties(kavrin_foundation_gen_icons unit)

# The number texts once more under a German locale, whose decimal separator
# is ",": they must still read ".". The run logs its locale, and the pass
# pattern asks for that line and a clean total.
add_test(NAME qml_kavrin_foundation_de
  COMMAND qml_kavrin_foundation -input ${CMAKE_CURRENT_LIST_DIR}/tst_numberformat.qml)
vorla_test_properties(qml_kavrin_foundation_de qml)
set_tests_properties(qml_kavrin_foundation_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE decimal point ,.*Totals: [0-9]+ passed, 0 failed")
