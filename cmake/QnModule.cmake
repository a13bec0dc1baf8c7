# Declaring modules, plug-ins and their tests.
#
#   qn_module(<Name> [STATIC|SHARED] [SOURCES f...] [LINKS t...] [PRIVATE_LINKS t...])
#       A library from <dir>/src/*.cpp (or the SOURCES given) with its public
#       headers in <dir>/include. Shared by default.
#   qn_plugin(<Name> ...)
#       A shared library the host loads with dlopen; it must export
#       acrxEntryPoint with C linkage.
#   qn_tests(<Name> [LABEL <Module>] [SOURCES f...] [LINKS t...])
#       A GoogleTest program <Name>_tests from <dir>/tests/*.cpp, each test
#       registered with CTest under the label <Module> (default <Name>) and run
#       in its own private data folder.

# qn_path_definitions(<target> NAME=VALUE...)
#   Defines NAME (a path of this build or source tree) only on the target's
#   sources that mention it, so that other files' compile lines stay free of
#   absolute paths and ccache serves them to a clone in another folder.
function(qn_path_definitions target)
  get_target_property(sources ${target} SOURCES)
  file(GLOB_RECURSE headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(def IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" macro "${def}")
    # A file uses the macro when it names it or includes a header of this
    # module that does.
    set(pattern "${macro}")
    foreach(h IN LISTS headers)
      file(STRINGS ${h} uses REGEX "${macro}")
      if(uses)
        get_filename_component(hname ${h} NAME)
        string(APPEND pattern "|#include.*[/\"]${hname}\"")
      endif()
    endforeach()
    foreach(src IN LISTS sources)
      if(NOT IS_ABSOLUTE ${src})
        set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      endif()
      if(EXISTS ${src})
        file(STRINGS ${src} uses REGEX "${pattern}")
        if(uses)
          set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS "${def}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

function(_qn_library name kind)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  if(NOT A_SOURCES)
    # A header-only module while its sources are still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${A_LINKS})
    return()
  endif()
  add_library(${name} ${kind} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  target_link_libraries(${name} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
  if(kind STREQUAL "SHARED")
    # No undefined symbols: every module names what it links.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

function(qn_module name)
  set(kind SHARED)
  set(args ${ARGN})
  if(args)
    list(GET args 0 first)
    if(first STREQUAL "STATIC" OR first STREQUAL "SHARED")
      set(kind ${first})
      list(REMOVE_AT args 0)
    endif()
  endif()
  _qn_library(${name} ${kind} ${args})
endfunction()

function(qn_plugin name)
  _qn_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES QN_PLUGIN ON)
endfunction()

function(qn_tests name)
  if(NOT QN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LINKS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()
  endif()
  if(NOT A_LABEL)
    set(A_LABEL ${name})
  endif()
  set(exe ${name}_tests)
  add_executable(${exe} ${A_SOURCES})
  target_link_libraries(${exe} PRIVATE ${A_LINKS} QnTestKit GTest::gmock)
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  qn_path_definitions(${exe} QN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${A_LABEL} TIMEOUT 300)
endfunction()

# qn_fuzz(<Name> SOURCES f... [LINKS t...] [LABEL <Module>] [CORPUS dir])
#   A fuzz target: SOURCES define LLVMFuzzerTestOneInput (and may define
#   LLVMFuzzerInitialize). In the fuzz tree (QN_FUZZ, clang) it becomes the
#   libFuzzer program fuzz_<Name>; in the test tree its seed corpus (default
#   <dir>/tests/fuzz/<Name>) is replayed through the same function as one
#   test, so a regression on a seed shows in the ordinary test run.
function(qn_fuzz name)
  cmake_parse_arguments(A "" "LABEL;CORPUS" "SOURCES;LINKS" ${ARGN})
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${name})
  endif()
  if(NOT A_LABEL)
    get_filename_component(A_LABEL ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  if(QN_FUZZ)
    set(exe fuzz_${name})
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE ${A_LINKS})
    target_link_options(${exe} PRIVATE -fsanitize=fuzzer)
    add_dependencies(qn_fuzz_all ${exe})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${exe} ${A_CORPUS}\n")
  elseif(QN_TESTS)
    set(exe fuzz_${name}_replay)
    add_executable(${exe} ${A_SOURCES} ${QN_FUZZ_REPLAY_SOURCE})
    target_link_libraries(${exe} PRIVATE ${A_LINKS} QnTestKit GTest::gtest)
    qn_path_definitions(${exe} QN_FUZZ_CORPUS="${A_CORPUS}" QN_FUZZ_NAME="${name}")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${A_LABEL} TIMEOUT 300)
  endif()
endfunction()
