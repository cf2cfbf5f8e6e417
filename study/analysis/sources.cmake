# Sources of the study runs, relative to study/; read by study/CMakeLists.txt.
set(ANALYSIS_SOURCES
  analysis/answer.cpp
  analysis/runrules.cpp
  analysis/studyrun.cpp
  analysis/studies.cpp
  analysis/extrema.cpp
  analysis/asymptotes.cpp
  analysis/steering.cpp
)
