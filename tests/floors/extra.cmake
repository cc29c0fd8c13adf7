# The floors are enforced by the build: a source that sees only the ground
# floor's include folders cannot name a header of a floor above, while one of
# its own compiles. Each probe is built on demand by its test; the probes
# share one build folder, so they build one at a time.
foreach(_probe upward samefloor)
  add_library(vorla_floor_${_probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${_probe}.cpp)
  target_link_libraries(vorla_floor_${_probe} PRIVATE vorla_core)
  add_test(NAME floors_${_probe}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target vorla_floor_${_probe})
  vorla_test_properties(floors_${_probe} unit)
  set_tests_properties(floors_${_probe} PROPERTIES RESOURCE_LOCK vorla_floor_probes)
endforeach()
set_tests_properties(floors_upward PROPERTIES PASS_REGULAR_EXPRESSION "queryexecutor\\.h: No such file or directory")

# The seams of what the executor stands on: each floor sees its own headers
# and those of the floors it stands on, neither those beside it nor those
# above. One probe per entry: floor, header, whether it compiles.
set(_seams
  "statements runplan.h yes"    "statements resultmodel.h no"   "statements queryresult.h no"
  "results resultmodel.h yes"   "results sqltext.h no"          "results queryexecutor.h no"
  "import csvimporter.h yes"    "import livesharesrv.h no"      "import queryexecutor.h no"
  "sharing livesharesrv.h yes"  "sharing sqlstatements.h yes"   "sharing resultmodel.h no"
  "sharing queryexecutor.h no"  "query queryexecutor.h yes"     "query csvimporter.h no"
  "query livesharesrv.h no"     "inspect livesharesrv.h no"     "inspect csvimporter.h no")
foreach(_seam IN LISTS _seams)
  string(REPLACE " " ";" _seam "${_seam}")
  list(GET _seam 0 _floor)
  list(GET _seam 1 _header)
  list(GET _seam 2 _compiles)
  string(REPLACE ".h" "" _stem "${_header}")
  set(_probe vorla_floor_${_floor}_${_stem})
  set(_source ${CMAKE_CURRENT_BINARY_DIR}/floors/${_floor}_${_stem}.cpp)
  file(CONFIGURE OUTPUT ${_source}
    CONTENT "// Built against the include folders of vorla_${_floor} only.\n#include \"${_header}\"\n")
  add_library(${_probe} OBJECT EXCLUDE_FROM_ALL ${_source})
  target_link_libraries(${_probe} PRIVATE vorla_${_floor})
  if(_compiles)
    set(_name floors_${_floor}_sees_${_stem})
  else()
    set(_name floors_${_floor}_not_${_stem})
  endif()
  add_test(NAME ${_name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${_probe})
  vorla_test_properties(${_name} unit)
  set_tests_properties(${_name} PROPERTIES RESOURCE_LOCK vorla_floor_probes)
  if(NOT _compiles)
    string(REPLACE "." "\\." _pattern "${_header}")
    set_tests_properties(${_name} PROPERTIES PASS_REGULAR_EXPRESSION "${_pattern}: No such file or directory")
  endif()
endforeach()

# An include by relative path ("../query/queryexecutor.h") walks past the
# include folders, so the build cannot stop it: the check reads the floors'
# sources instead. On its fixture, a floor that does so, it must fail.
string(REPLACE ";" "," _floor_list "${_floor_dirs}")
foreach(_case relative relative_fixture)
  if(_case STREQUAL "relative")
    set(_root ${CMAKE_SOURCE_DIR}/src)
  else()
    set(_root ${CMAKE_CURRENT_LIST_DIR}/relative)
  endif()
  add_test(NAME floors_${_case}
    COMMAND ${CMAKE_COMMAND} -DROOT=${_root} -DFLOORS=${_floor_list}
      -P ${CMAKE_CURRENT_LIST_DIR}/relativeincludes.cmake)
  vorla_test_properties(floors_${_case} unit)
endforeach()
set_tests_properties(floors_relative_fixture PROPERTIES
  PASS_REGULAR_EXPRESSION "results/resultpeek\\.cpp: \\.\\./query/queryexecutor\\.h")
