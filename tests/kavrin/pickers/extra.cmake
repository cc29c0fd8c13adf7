# The three calendars once more under zones on both sides of UTC, and under
# São Paulo, whose clock skipped midnight on 4 November 2018. Each run logs
# its zone, and the pass pattern asks for that line and a clean total.
set(_pickers_zones "UTC|zone offset 0 " "America/New_York|zone offset 300 " "America/Sao_Paulo|midnight of 2018-11-04 missing: true")
foreach(_doc datepicker daterangepicker eventcalendar)
  foreach(_entry IN LISTS _pickers_zones)
    string(REPLACE "|" ";" _parts "${_entry}")
    list(GET _parts 0 _tz)
    list(GET _parts 1 _line)
    string(REPLACE "/" "_" _tag "${_tz}")
    set(_name qml_kavrin_pickers_${_doc}_${_tag})
    add_test(NAME ${_name} COMMAND qml_kavrin_pickers -input ${CMAKE_CURRENT_LIST_DIR}/tst_${_doc}.qml)
    vorla_test_properties(${_name} qml)
    string(REPLACE "TZ=Europe/Berlin" "TZ=${_tz}" _env "${VORLA_TEST_ENV}")
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "${_env}"
      PASS_REGULAR_EXPRESSION "${_line}.*Totals: [0-9]+ passed, 0 failed")
  endforeach()
endforeach()
# The date picker under a German locale: the month title follows the
# locale, the weekday row does not.
add_test(NAME qml_kavrin_pickers_de
  COMMAND qml_kavrin_pickers -input ${CMAKE_CURRENT_LIST_DIR}/tst_datepicker.qml)
vorla_test_properties(qml_kavrin_pickers_de qml)
set_tests_properties(qml_kavrin_pickers_de PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};VORLA_TEST_LOCALE=de_DE"
  PASS_REGULAR_EXPRESSION "locale de_DE.*Totals: [0-9]+ passed, 0 failed")
