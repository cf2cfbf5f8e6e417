# The tools page of the "Estudo da função" window and the export of the labelled drawing,
# over the calculus core and the study window.
add_library(fullstudytools STATIC
  ${CMAKE_CURRENT_LIST_DIR}/graphexport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolspage.cpp
)
set_target_properties(fullstudytools PROPERTIES AUTOMOC ON)
target_include_directories(fullstudytools PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(fullstudytools PUBLIC calculus study platform Qt6::Widgets Qt6::Concurrent PRIVATE Qt6::Svg)
