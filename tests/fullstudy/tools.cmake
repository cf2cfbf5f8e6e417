# The tools page: its answers, its drawings on the study window and the labelled export.
add_executable(fullstudy_tools_tests
  ${CMAKE_CURRENT_LIST_DIR}/toolspage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphexport_test.cpp
)
target_link_libraries(fullstudy_tools_tests PRIVATE fullstudytools platform_fake window_test_main Qt6::Test Qt6::Svg)
gtest_discover_tests(fullstudy_tools_tests TEST_PREFIX fullstudy. DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
  PROPERTIES LABELS fullstudy ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8)
