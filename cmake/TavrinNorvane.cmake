# Shared build rules.

set(TN_WARNINGS -Wall -Wextra)

# tn_library(<name> DEPS <targets...>): a static library made of every source of the
# calling folder, its headers reachable as "<folder>/<file>.h" from src/.
function(tn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${TN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tn_tests(<label> DEPS <targets...>): one test program for tests/<label>/, each GoogleTest
# case a CTest test labelled <label>.
function(tn_tests label)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.h)
  if(NOT sources)
    return()
  endif()
  set(exe tests_${label})
  add_executable(${exe} ${sources})
  target_compile_options(${exe} PRIVATE ${TN_WARNINGS})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE tn_test_support ${ARG_DEPS})
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${label}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 300)
endfunction()

# tn_benchmark(<name> SOURCES ... DEPS ...)
function(tn_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${TN_WARNINGS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
