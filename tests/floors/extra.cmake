# The floors are enforced by the build: a source that sees only the ground
# floor's include folders cannot name a header of a floor above, while one of
# its own compiles. Each probe is built on demand by its test.
foreach(_probe upward samefloor)
  add_library(vorla_floor_${_probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/${_probe}.cpp)
  target_link_libraries(vorla_floor_${_probe} PRIVATE vorla_core)
  add_test(NAME floors_${_probe}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target vorla_floor_${_probe})
  vorla_test_properties(floors_${_probe} unit)
endforeach()
set_tests_properties(floors_upward PROPERTIES PASS_REGULAR_EXPRESSION "queryexecutor\\.h: No such file or directory")
