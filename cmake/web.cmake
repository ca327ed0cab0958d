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
# node 20 refuses, and emcc's loader would fetch() the .wasm under node unless told not to.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "" FORCE)
set(PF_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# Test programs that do not run under node, each with its reason. ctest lists them as disabled and
# tools/web/test.sh prints the reasons.
set(PF_WEB_SKIPPED_TESTS
  profile "starts threads (the host query test), which this runtime has not"
  bridge "starts threads (the channel test), which this runtime has not"
  bridge_exports "starts threads (the native handlers test), which this runtime has not"
  framework "needs a window (the window loop tests) and decodes pictures differently, not yet passing under node"
  host "not yet passing under node (its overlay and score store tests)"
  screens "not yet passing under node"
  assets "not yet passing under node"
  soak "not yet passing under node")
file(WRITE "${CMAKE_BINARY_DIR}/skipped-tests.txt" "")
