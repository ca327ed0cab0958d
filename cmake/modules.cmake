# Helpers shared by every folder's CMakeLists.txt.
#
# pf_module(<name> [DEPENDS <targets>...])
#   Compiles every .cpp under src/<name>/ into an object library pf_<name>_o and a
#   static library pf_<name>. Includes are written from src/. A folder without
#   sources yet becomes an interface library so dependants can already link it.
#   Dependencies point one way (tests/layout/allowed_includes.txt), so no two
#   modules ever need each other's symbols.
#
# pf_test(<name> [LIBS <targets>...])
#   One GoogleTest executable test_<name> from every .cpp directly in the calling
#   folder, each of its test cases registered with CTest as <name>.<Suite>.<Case>
#   (under the sanitizers each suite, <name>.<Suite>).
#
# pf_fuzz(<name> SOURCES <files> LIBS <targets> [RUNS <n>] [ARGS <libFuzzer flags>...])
#   A libFuzzer target, built only with PF_FUZZ, run by CTest for a fixed number
#   of runs (label "fuzz"). In that build every module is compiled with the
#   fuzzer's coverage instrumentation too (pf_module), so that the fuzzer is
#   guided by the code under test and not only by the target's own lines.
#
# pf_bench(<name> SOURCES <files> LIBS <targets>)
#   A Google Benchmark program.

include(GoogleTest)

function(pf_module name)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    # The object library takes only compile-time usage from our own modules
    # (their object libraries); linking happens through the static libraries.
    set(compile_deps "")
    foreach(dep IN LISTS M_DEPENDS)
      if(dep MATCHES "^pf_")
        list(APPEND compile_deps "$<TARGET_NAME_IF_EXISTS:${dep}_o>")
      else()
        list(APPEND compile_deps ${dep})
      endif()
    endforeach()
    add_library(pf_${name}_o OBJECT ${srcs})
    target_include_directories(pf_${name}_o PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(pf_${name}_o PUBLIC ${compile_deps} PRIVATE pf_source_warnings)
    target_compile_definitions(pf_${name}_o PRIVATE PF_ASSET_DIR="${PF_ASSET_DIR}")
    if(PF_FUZZ)
      # Coverage feedback without libFuzzer's main; the fuzz targets link it.
      target_compile_options(pf_${name}_o PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    add_library(pf_${name} STATIC $<TARGET_OBJECTS:pf_${name}_o>)
    target_include_directories(pf_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(pf_${name} PUBLIC ${M_DEPENDS})
  else()
    add_library(pf_${name} INTERFACE)
    target_include_directories(pf_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(pf_${name} INTERFACE ${M_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PF_MODULES pf_${name})
endfunction()

function(pf_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main pf_warnings)
  target_compile_definitions(test_${name} PRIVATE
    PF_ASSET_DIR="${PF_ASSET_DIR}" PF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(EMSCRIPTEN)
    # Under node each program runs whole: its cases cannot be listed at build time there.
    target_compile_options(test_${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/web/gtest_without_fork.h)
    target_link_options(test_${name} PRIVATE ${PF_WEB_TEST_LINK_OPTIONS})
    set_property(TARGET test_${name} APPEND PROPERTY LINK_DEPENDS ${PF_WEB_TEST_JS_LIBRARIES})
    # The cases that cannot run under node are left out by a filter, each group with its reason.
    set(excluded "")
    list(LENGTH PF_WEB_EXCLUDED_CASES n)
    if(n GREATER 0)
      math(EXPR last "${n} - 1")
      foreach(i RANGE 0 ${last} 3)
        math(EXPR c "${i} + 1")
        math(EXPR r "${i} + 2")
        list(GET PF_WEB_EXCLUDED_CASES ${i} program)
        if(program STREQUAL name)
          list(GET PF_WEB_EXCLUDED_CASES ${c} cases)
          list(GET PF_WEB_EXCLUDED_CASES ${r} reason)
          string(APPEND excluded ":${cases}")
          set_property(GLOBAL APPEND_STRING PROPERTY PF_WEB_EXCLUSION_LINES "${name} (${cases}): ${reason}\n")
        endif()
      endforeach()
    endif()
    if(excluded)
      string(SUBSTRING "${excluded}" 1 -1 excluded)
      add_test(NAME ${name} COMMAND test_${name} --gtest_filter=-${excluded})
    else()
      add_test(NAME ${name} COMMAND test_${name})
    endif()
    # A stuck test program fails the run instead of holding CI until its limit.
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
    return()
  endif()
  set(test_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(NOT PF_SANITIZE)
    # One CTest entry per test case (<name>.<Suite>.<Case>), so that `ctest -j` spreads a long
    # program over the cores; a stuck case fails the run instead of holding CI until its limit.
    gtest_discover_tests(test_${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 300)
    return()
  endif()
  # Under the sanitizers a process costs 0.1-0.2 s to start and to check for leaks at its end, more
  # than most cases: one entry per test suite (<name>.<Suite>), and one for whatever the sources'
  # TEST lines did not name, so that no case is left out.
  set(suites "")
  foreach(src IN LISTS srcs)
    file(STRINGS ${src} lines REGEX "^(TEST|TEST_F|TEST_P)\\([A-Za-z0-9_]+,")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(named "")
  foreach(suite IN LISTS suites)
    # A parameterised suite's cases are <Instantiation>/<Suite>.<Case>/<n>.
    add_test(NAME ${name}.${suite} COMMAND test_${name} --gtest_filter=${suite}.*:*/${suite}.*)
    set_tests_properties(${name}.${suite} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 300)
    string(APPEND named ":${suite}.*:*/${suite}.*")
  endforeach()
  string(SUBSTRING "${named}" 1 -1 named)
  add_test(NAME ${name}.others COMMAND test_${name} --gtest_filter=-${named})
  set_tests_properties(${name}.others PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 300)
endfunction()

function(pf_fuzz name)
  cmake_parse_arguments(F "" "RUNS" "SOURCES;LIBS;ARGS" ${ARGN})
  if(NOT PF_FUZZ)
    return()
  endif()
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(fuzz_${name} ${F_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS} pf_warnings)
  if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
  endif()
  add_dependencies(fuzz_all fuzz_${name})
  add_test(NAME fuzz_${name} COMMAND fuzz_${name} -runs=${F_RUNS} -seed=1 ${F_ARGS})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
endfunction()

function(pf_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${B_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark pf_warnings)
  target_compile_definitions(bench_${name} PRIVATE PF_ASSET_DIR="${PF_ASSET_DIR}")
endfunction()
