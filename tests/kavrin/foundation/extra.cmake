# The committed glyph table against the installed icon package.
add_test(NAME kavrin_foundation_gen_icons
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-gen-icons.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/gen-icons-check)
vorla_test_properties(kavrin_foundation_gen_icons unit)
