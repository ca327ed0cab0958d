# The browser edition's build (emcmake cmake -DPF_WEB_SYSROOT=DIR): the libraries come from the sysroot
# that tools/web/sysroot.sh builds from Debian's sources, GoogleTest from Debian's own copy of its
# sources, and the test programs run under node.
if(NOT PF_WEB_SYSROOT OR NOT EXISTS "${PF_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "PF_WEB_SYSROOT must name a sysroot made by tools/web/sysroot.sh")
endif()

# The archives are linked by path: emcc turns a plain -lSDL2_mixer into its download port.
function(pf_web_import target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib IN LISTS ARGN)
    list(APPEND libs "${PF_WEB_SYSROOT}/lib/lib${lib}.a")
  endforeach()
  target_include_directories(${target} INTERFACE "${PF_WEB_SYSROOT}/include/SDL2" "${PF_WEB_SYSROOT}/include")
  target_link_libraries(${target} INTERFACE ${libs})
endfunction()
pf_web_import(PkgConfig::SDL2 SDL2_mixer SDL2_ttf freetype SDL2_image SDL2)
pf_web_import(SQLite::SQLite3 sqlite3)
# The browser edition has no threads: the core's single-threaded paths stand in.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# SDL's audio calls two runtime helpers that this emscripten leaves out unless they are asked for.
target_link_options(PkgConfig::SDL2 INTERFACE "--js-library=${PROJECT_SOURCE_DIR}/src/web/sdl_runtime_helpers.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=pf_sdl_runtime_helpers)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

add_link_options(-sALLOW_MEMORY_GROWTH=1)
# The test programs run under node with the machine's files (NODERAWFS). emcmake's runner adds a flag
# node 20 refuses, and emcc's loader would fetch() the .wasm under node unless told not to. The
# runtime's dup() and dup2() lose the standard error stream there; tests/web/node_dup.js mends them
# for GoogleTest's capture of stderr.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)
set(PF_WEB_TEST_JS_LIBRARIES "${PROJECT_SOURCE_DIR}/tests/web/node_dup.js")
set(PF_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
  "--js-library=${PF_WEB_TEST_JS_LIBRARIES}")

# Test cases that cannot run under node, by program: the cases (a GoogleTest filter) and why. The rest
# of each program runs. tools/web/test.sh prints them from skipped-tests.txt, written once per configure.
set(PF_WEB_EXCLUDED_CASES
  framework "WindowLoopSteps.*:WindowedRunner.*"
    "need a window, which node has not (the browser test covers the window loop)"
  framework "MainThread.*" "start threads, which this runtime has not"
  profile "HostQueryTest.QueriesFromAnotherThread*:TempFileTest.ConcurrentWrites*"
    "start threads, which this runtime has not"
  profile "SaveWriter.*:BackgroundSaveTest.*"
    "save on a writer thread, which this runtime has not (the browser edition saves on its one thread)"
  profile "DataDirLockTest.*:TempFileTest.TheNextSaveRemovesTemporaryFilesNoRunningProcessOwns"
    "start other processes (fork), which this runtime has not (the browser's one-tab lock is in the browser test)"
  bridge "HostBridge.CallsFromSeveralThreadsAreAllRecorded" "starts threads, which this runtime has not"
  bridge_exports "HostAnswers.EveryExportFromManyThreads*:HostAnswers.ValueQueriesFromAHostThread*"
    "start threads, which this runtime has not"
  host "DataDirectoryTest.AFolderUnderAParentThePlayerMayNotEnterIsRefused"
    "drops root's rights in a child process (fork), which this runtime has not"
  assets "MenuSound.*"
    "open SDL's audio device, which needs its own thread under node (no Web Audio there)")
list(LENGTH PF_WEB_EXCLUDED_CASES pf_excluded_length)
math(EXPR pf_excluded_rest "${pf_excluded_length} % 3")
if(NOT pf_excluded_rest EQUAL 0)
  message(FATAL_ERROR "PF_WEB_EXCLUDED_CASES: program, cases, reason in threes (a ';' in a reason splits it)")
endif()
set_property(GLOBAL PROPERTY PF_WEB_EXCLUSION_LINES "")
function(pf_web_write_exclusions)
  get_property(lines GLOBAL PROPERTY PF_WEB_EXCLUSION_LINES)
  file(WRITE "${CMAKE_BINARY_DIR}/skipped-tests.txt" "${lines}")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL pf_web_write_exclusions)
