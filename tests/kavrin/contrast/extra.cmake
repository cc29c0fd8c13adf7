# The sweep reads the library's module definition file from the resources to
# learn every registered type, and the program's bundled themes from its
# theme store (the back end, which every runner links). Its rows over every
# type take minutes per theme, so the folder's entry sweeps the built-in
# theme and one entry per preset sweeps that preset, side by side.
target_sources(qml_kavrin_contrast PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bundledthemes.cpp ${CMAKE_CURRENT_LIST_DIR}/bundledthemes.h)
target_include_directories(qml_kavrin_contrast PRIVATE ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(qml_kavrin_contrast PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};QML_XHR_ALLOW_FILE_READ=1;VORLA_SWEEP_THEME=Default")
foreach(_theme Solvane Solarized Dracula)
  add_test(NAME qml_kavrin_contrast_${_theme}
           COMMAND qml_kavrin_contrast -input "${CMAKE_CURRENT_LIST_DIR}" LibraryTextContrast::test_everyType)
  vorla_test_properties(qml_kavrin_contrast_${_theme} qml)
  set_tests_properties(qml_kavrin_contrast_${_theme} PROPERTIES
    ENVIRONMENT "${VORLA_TEST_ENV};QML_XHR_ALLOW_FILE_READ=1;VORLA_SWEEP_THEME=${_theme}")
endforeach()
