tn_benchmark(bench_imaging
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/imaging_effects.cpp ${CMAKE_CURRENT_SOURCE_DIR}/imaging_picture.cpp
  DEPS tn_imaging Qt6::Gui)
