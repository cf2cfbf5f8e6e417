# The tools page: its answers, its drawings on the study window and the labelled export.
find_package(Qt6 REQUIRED COMPONENTS Pdf)
add_executable(fullstudy_tools_tests
  ${CMAKE_CURRENT_LIST_DIR}/toolspage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphexport_test.cpp
)
target_link_libraries(fullstudy_tools_tests PRIVATE fullstudytools platform_fake window_test_main Qt6::Test Qt6::Pdf)
gtest_discover_tests(fullstudy_tools_tests TEST_PREFIX fullstudy. DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
  PROPERTIES LABELS fullstudy ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LC_ALL=set:C.UTF-8)

# Renders the page and the labelled exports to files for a look by eye; not a test.
add_executable(tools_snapshot ${CMAKE_CURRENT_LIST_DIR}/toolssnapshot.cpp)
target_link_libraries(tools_snapshot PRIVATE fullstudytools platform_fake Qt6::Test)
