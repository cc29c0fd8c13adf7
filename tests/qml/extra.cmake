# The long-line restart lays out and draws a line of 20 million characters
# several times over; on a loaded machine one test function takes minutes.
set_tests_properties(qml_tst_longlinetab PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};QTEST_FUNCTION_TIMEOUT=1700000")
