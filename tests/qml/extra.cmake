# The long-line restart lays out and draws a line of 20 million characters a
# few times over; on a loaded machine that can pass Qt Test's five minutes.
set_tests_properties(qml_tst_longlinetab PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};QTEST_FUNCTION_TIMEOUT=500000")
