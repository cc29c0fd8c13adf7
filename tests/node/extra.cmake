# The property run of the script library format.js
# under node, bounded to 20 s (node comes with npm, which the build needs).
find_program(VORLA_NODE NAMES node nodejs)
if(VORLA_NODE)
  add_test(NAME node_scriptlib_properties
           COMMAND ${VORLA_NODE} ${CMAKE_CURRENT_LIST_DIR}/properties.js 20)
  vorla_test_properties(node_scriptlib_properties "unit")
else()
  message(STATUS "node not found: the script libraries' property run is not added")
endif()
