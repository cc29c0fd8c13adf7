# The keyboard walk reads the library's module definition file from the
# resources to learn every registered type.
set_tests_properties(qml_kavrin_access PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};QML_XHR_ALLOW_FILE_READ=1")
