# The fuzz targets, when clang with libFuzzer is installed: built as a
# project of their own with clang, each run by CTest for a few seconds (label
# "fuzz") on a scratch corpus grown from its seeds. (libFuzzer's own exit code for a
# finding, 77, is CTest's code for a skipped test here: hence -error_exitcode.)
# A long run, per dialect:
#   VORLA_FUZZ_DRIVER=QPSQL build/tests/fuzz/fuzz_sqlstatements -runs=10000000 \
#       -max_len=512 tests/fuzz/corpus
find_program(VORLA_CLANGXX NAMES clang++ clang++-14)
set(_fuzz_ok FALSE)
if(VORLA_CLANGXX)
  set(_probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe)
  file(WRITE ${_probe}.cpp
    "#include <cstdint>\n#include <cstddef>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
  execute_process(COMMAND ${VORLA_CLANGXX} -fsanitize=fuzzer,address,undefined ${_probe}.cpp -o ${_probe}
                  RESULT_VARIABLE _probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(_probe_rc EQUAL 0)
    set(_fuzz_ok TRUE)
  endif()
endif()

if(_fuzz_ok)
  include(ExternalProject)
  set(_fuzz_bin ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
  ExternalProject_Add(fuzz_sqlstatements_build
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${_fuzz_bin}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VORLA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DCMAKE_PREFIX_PATH=${CMAKE_PREFIX_PATH} -DVORLA_SOURCE_DIR=${CMAKE_SOURCE_DIR}
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_fuzz_bin}/fuzz_sqlstatements ${_fuzz_bin}/fuzz_secretredactor ${_fuzz_bin}/fuzz_explainplan
    INSTALL_COMMAND "")
  # Each target with its seeds (tests/fuzz/corpus for the lexer, corpus_<name>
  # for the others) and its run time.
  foreach(_entry "sqlstatements;corpus;30" "secretredactor;corpus_secretredactor;15"
                 "explainplan;corpus_explainplan;15")
    list(GET _entry 0 _name)
    list(GET _entry 1 _seeds)
    list(GET _entry 2 _seconds)
    add_test(NAME fuzz_${_name}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
              bash -c "rm -rf \"$0\" && mkdir -p \"$0\" && exec \"$1\" -max_total_time=$3 -max_len=1024 -timeout=10 -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix=\"$0/../\" \"$0\" \"$2\""
              ${_fuzz_bin}/corpus-run-${_name} ${_fuzz_bin}/fuzz_${_name} ${CMAKE_CURRENT_LIST_DIR}/${_seeds} ${_seconds})
    vorla_test_properties(fuzz_${_name} "fuzz")
  endforeach()
else()
  message(STATUS "clang with libFuzzer not found: the lexer's fuzz target is not built")
endif()
