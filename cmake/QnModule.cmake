# Declaring modules, plug-ins and their tests.
#
#   qn_module(<Name> [STATIC|SHARED] [RECURSE] [SOURCES f...] [LINKS t...] [PRIVATE_LINKS t...])
#       A library from <dir>/src/*.cpp (or the SOURCES given) with its public
#       headers in <dir>/include. Shared by default. RECURSE: the sources are
#       <dir>/src/**/*.cpp, a module kept in folders by role, and every folder
#       under src/ is a private include directory, so that its files include
#       one another by bare name wherever they lie.
#   qn_plugin(<Name> ...)
#       A shared library the host loads with dlopen; it must export
#       acrxEntryPoint with C linkage.
#   qn_tests(<Name> [RECURSE] [LABEL <Module>] [SOURCES f...] [LINKS t...])
#       A GoogleTest program <Name>_tests from <dir>/tests/*.cpp (RECURSE:
#       tests/**/*.cpp but for tests/data and tests/fuzz, with every folder
#       of tests/ an include directory), each test
#       registered with CTest under the label <Module> (default <Name>) and run
#       in its own private data folder.
#
# Sources are compiled in batches (QN_UNITY_BATCH files to one translation
# unit, 1 for none): a batch file includes its sources by relative path, so
# its text is the same in every clone and ccache serves it across folders.
# A file with compile options of its own is compiled alone.

set(QN_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one translation unit (1: none)")

# qn_path_definitions(<target> NAME=VALUE...)
#   Defines NAME, a path of this build or source tree, so that compile lines
#   stay free of absolute paths where possible and ccache serves them to a
#   clone in another folder: in a test program NAME becomes a run-time lookup
#   of the test kit; elsewhere it is defined only on the sources that use it.
function(qn_path_definitions target)
  # A test program names its paths relative to the source or build tree and
  # asks the test kit for the absolute path at run time, so its compile lines
  # hold no absolute path at all.
  get_target_property(links ${target} LINK_LIBRARIES)
  if("QnTestKit" IN_LIST links)
    foreach(def IN LISTS ARGN)
      string(FIND "${def}" "=" eq)
      string(SUBSTRING "${def}" 0 ${eq} macro)
      math(EXPR from "${eq} + 1")
      string(SUBSTRING "${def}" ${from} -1 value)
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" value "${value}")
      string(FIND "${value}" "${CMAKE_BINARY_DIR}/" in_build)
      string(FIND "${value}" "${CMAKE_SOURCE_DIR}/" in_source)
      if(value MATCHES "^\\$<TARGET_FILE:([^>]+)>$")
        set(expr "qntest::BuildPath(\"bin/$<TARGET_FILE_NAME:${CMAKE_MATCH_1}>\")")
      elseif(in_build EQUAL 0)
        file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${value})
        set(expr "qntest::BuildPath(\"${rel}\")")
      elseif(in_source EQUAL 0)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${value})
        set(expr "qntest::SourcePath(\"${rel}\")")
      else()
        set(expr "\"${value}\"")
      endif()
      target_compile_definitions(${target} PRIVATE "${macro}=${expr}")
    endforeach()
    return()
  endif()
  get_target_property(sources ${target} QN_SOURCES)
  if(NOT sources)
    get_target_property(sources ${target} SOURCES)
  endif()
  foreach(def IN LISTS ARGN)
    string(REGEX REPLACE "=.*" "" macro "${def}")
    foreach(src IN LISTS sources)
      if(NOT IS_ABSOLUTE ${src})
        set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      endif()
      if(EXISTS ${src})
        file(STRINGS ${src} uses REGEX "${macro}")
        if(uses)
          # A batched source takes the definition through its batch file.
          get_source_file_property(batch ${src} QN_BATCH_FILE)
          if(batch)
            set(src ${batch})
          endif()
          set_property(SOURCE ${src} APPEND PROPERTY COMPILE_DEFINITIONS "${def}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# _qn_batches(<target> <out-var> <sources...>): the files to compile for the
# sources: batch files and the sources that stay alone.
function(_qn_batches target out)
  set(alone)
  set(batched)
  foreach(src IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    get_source_file_property(flags ${src} COMPILE_FLAGS)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(QN_UNITY_BATCH LESS_EQUAL 1 OR NOT src MATCHES "\\.cpp$" OR opts OR flags OR skip)
      list(APPEND alone ${src})
    else()
      list(APPEND batched ${src})
    endif()
  endforeach()
  list(LENGTH batched n)
  if(n LESS 2)
    set(${out} ${alone} ${batched} PARENT_SCOPE)
    return()
  endif()
  list(SORT batched)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/batches)
  set(files ${alone})
  set(index 0)
  set(count 0)
  set(text "")
  foreach(src IN LISTS batched)
    file(RELATIVE_PATH rel ${dir} ${src})
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    set(batch ${dir}/${target}_${index}.cpp)
    set_property(SOURCE ${src} PROPERTY QN_BATCH_FILE ${batch})
    if(count EQUAL QN_UNITY_BATCH)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
      list(APPEND files ${batch})
      math(EXPR index "${index} + 1")
      set(count 0)
      set(text "")
    endif()
  endforeach()
  if(count GREATER 0)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}" @ONLY)
    list(APPEND files ${batch})
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# _qn_tree(<folder> <sources-var> <dirs-var>): the .cpp files anywhere under
# <folder> and the folders that hold files (<folder> first), data and fuzz
# corpora left out.
function(_qn_tree root sources_out dirs_out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  set(sources)
  set(dirs ${root})
  foreach(f IN LISTS found)
    file(RELATIVE_PATH rel ${root} ${f})
    if(rel MATCHES "^(data|fuzz)/")
      continue()
    endif()
    if(f MATCHES "\\.cpp$")
      list(APPEND sources ${f})
    endif()
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${sources_out} ${sources} PARENT_SCOPE)
  set(${dirs_out} ${dirs} PARENT_SCOPE)
endfunction()

function(_qn_library name kind)
  cmake_parse_arguments(A "RECURSE" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  set(private_dirs)
  if(A_RECURSE)
    _qn_tree(${CMAKE_CURRENT_SOURCE_DIR}/src tree_sources private_dirs)
    if(NOT A_SOURCES)
      set(A_SOURCES ${tree_sources})
    endif()
  elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    set(private_dirs ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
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
  _qn_batches(${name} compiled ${A_SOURCES})
  add_library(${name} ${kind} ${compiled})
  set_target_properties(${name} PROPERTIES QN_SOURCES "${A_SOURCES}")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(private_dirs)
    target_include_directories(${name} PRIVATE ${private_dirs})
  endif()
  target_link_libraries(${name} PUBLIC ${A_LINKS} PRIVATE ${A_PRIVATE_LINKS})
  if(kind STREQUAL "SHARED" AND NOT QN_FUZZ)
    # No undefined symbols: every module names what it links. Not in the fuzz
    # tree: its coverage instrumentation refers to libFuzzer's runtime
    # (__sancov_lowest_stack), which only the fuzz programs link.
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
  cmake_parse_arguments(A "RECURSE" "LABEL" "SOURCES;LINKS" ${ARGN})
  set(test_dirs ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(A_RECURSE)
    _qn_tree(${CMAKE_CURRENT_SOURCE_DIR}/tests tree_sources test_dirs)
    if(NOT A_SOURCES)
      set(A_SOURCES ${tree_sources})
    endif()
  endif()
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
  _qn_batches(${exe} compiled ${A_SOURCES})
  add_executable(${exe} ${compiled})
  set_target_properties(${exe} PROPERTIES QN_SOURCES "${A_SOURCES}")
  target_link_libraries(${exe} PRIVATE ${A_LINKS} QnTestKit GTest::gmock)
  target_include_directories(${exe} PRIVATE ${test_dirs})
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
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/Platform/TestKit/include)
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
