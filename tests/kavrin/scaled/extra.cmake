# The documents here run on a screen scaled by 1.5.
set_tests_properties(qml_kavrin_scaled PROPERTIES ENVIRONMENT "${VORLA_TEST_ENV};QT_SCALE_FACTOR=1.5")
