# The calendar charts' days once more where a clock change falls at local
# midnight (America/Santiago): a day stepped from midnight would repeat or
# never end. The run logs the zone's offset and the pass pattern asks for it.
add_test(NAME qml_kavrin_charts_santiago
  COMMAND qml_kavrin_charts -input ${CMAKE_CURRENT_LIST_DIR}/tst_calendarcharts.qml)
vorla_test_properties(qml_kavrin_charts_santiago qml)
set_tests_properties(qml_kavrin_charts_santiago PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};TZ=America/Santiago"
  PASS_REGULAR_EXPRESSION "zone offset -3.*Totals: [0-9]+ passed, 0 failed")
