# The engine built for the host, beside the two Windows builds: core/ (its native stand-ins for
# files and code pages), the rooms of compose/, the engine's tests that need no Windows (GoogleTest
# from /usr/src/googletest, run by CTest directly), core/'s own tests and, built with Clang, the fuzz
# targets.
#
#   native-asan  GCC, AddressSanitizer + UndefinedBehaviorSanitizer, halt on the first error; texts
#                GBK (-fexec-charset=GBK) as in the Windows builds, so the tests see the same bytes
#   native-fuzz  Clang with libFuzzer, the same sanitizers; Clang knows no -fexec-charset, so texts
#                are UTF-8 there (see fuzz/CMakeLists.txt for why that changes nothing fuzzed)
option(VORLIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
option(VORLIN_FUZZ "Build the fuzz targets (Clang with libFuzzer)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -finput-charset=UTF-8)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fexec-charset=GBK)
endif()
if(VORLIN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizers})
  add_link_options(${sanitizers})
endif()
if(VORLIN_FUZZ)
  # Every library is instrumented for coverage; each target's own main comes from libFuzzer.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
list(APPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake)
include(EmbedFiles)

# kernel32 is what the rooms name for the system; here core/'s native stand-ins answer for it.
add_library(kernel32 INTERFACE)
add_subdirectory(core)
add_subdirectory(compose)
enable_testing()
if(VORLIN_FUZZ)
  add_subdirectory(fuzz)
else()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(gtest_target gtest gtest_main)
    target_compile_options(${gtest_target} PRIVATE -w)
  endforeach()
  # vorlin_add_test: a test of the engine, run natively by CTest. Tests that need Windows (GDI+ as
  # the independent reader, windows, the program) are Wine's: their folders call
  # vorlin_add_wine_test, which builds nothing here.
  function(vorlin_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  endfunction()
  function(vorlin_add_wine_test)
  endfunction()
  add_subdirectory(tests/support)
  add_subdirectory(tests/core)
  add_subdirectory(tests/compose)
endif()
