# Sources of the study runs, relative to study/; read by study/CMakeLists.txt.
set(ANALYSIS_SOURCES analysis/studies.cpp)
