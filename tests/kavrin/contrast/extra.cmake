# The sweep reads the library's module definition file from the resources to
# learn every registered type, and the program's bundled themes from its
# theme store (the back end, which every runner links). Its rows over every
# type in each of its states take minutes per theme and look, so the
# folder's entry sweeps the built-in theme in light mode (with the checks of
# the check itself), and one entry per theme and look sweeps that one, side
# by side.
target_sources(qml_kavrin_contrast PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bundledthemes.cpp ${CMAKE_CURRENT_LIST_DIR}/bundledthemes.h)
target_include_directories(qml_kavrin_contrast PRIVATE ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(qml_kavrin_contrast PROPERTIES
  ENVIRONMENT "${VORLA_TEST_ENV};QML_XHR_ALLOW_FILE_READ=1;VORLA_SWEEP_THEME=Default;VORLA_SWEEP_LOOK=light")
foreach(_theme Default Solvane Solarized Dracula)
  foreach(_look light dark switched "light page" "dark page")
    if(_theme STREQUAL "Default" AND _look STREQUAL "light")
      continue()
    endif()
    string(REPLACE " " "_" _entry "qml_kavrin_contrast_${_theme}_${_look}")
    add_test(NAME ${_entry}
             COMMAND qml_kavrin_contrast -input "${CMAKE_CURRENT_LIST_DIR}" LibraryTextContrast::test_everyType)
    vorla_test_properties(${_entry} qml)
    set_tests_properties(${_entry} PROPERTIES
      ENVIRONMENT "${VORLA_TEST_ENV};QML_XHR_ALLOW_FILE_READ=1;VORLA_SWEEP_THEME=${_theme};VORLA_SWEEP_LOOK=${_look}")
  endforeach()
endforeach()
