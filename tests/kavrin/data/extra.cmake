# The grid tests' runner also carries the fixture models, registered as the QML
# module GridFixtures when its application starts.
target_sources(qml_kavrin_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gridfixtures.cpp ${CMAKE_CURRENT_LIST_DIR}/gridfixtures.h)
target_include_directories(qml_kavrin_data PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The fixtures also serve a real result model.
target_link_libraries(qml_kavrin_data PRIVATE vorla_results)
