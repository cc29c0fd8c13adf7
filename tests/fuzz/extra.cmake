# The fuzz targets, when clang with libFuzzer is installed: built as a
# project of their own with clang, each run by CTest for about 30 s (label
# "fuzz") on a scratch corpus grown from its seeds. (libFuzzer's own exit code for a
# finding, 77, is CTest's code for a skipped test here: hence -error_exitcode.)
# A long run of the lexer, per dialect:
#   VORLA_FUZZ_DRIVER=QPSQL build/tests/fuzz/fuzz_sqlstatements -runs=10000000 \
#       -max_len=512 tests/fuzz/corpus
# and of the CSV reader:
#   build/tests/fuzz/fuzz_csvreader -runs=10000000 -max_len=4096 tests/fuzz/corpus-csv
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
    BUILD_BYPRODUCTS ${_fuzz_bin}/fuzz_sqlstatements ${_fuzz_bin}/fuzz_csvreader ${_fuzz_bin}/fuzz_xlsxtext
    INSTALL_COMMAND "")
  # One target's run: 30 s on a scratch copy of its seeds.
  function(vorla_fuzz_test name seeds max_len)
    add_test(NAME ${name}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
              bash -c "rm -rf \"$0\" && mkdir -p \"$0\" && exec \"$1\" -max_total_time=30 -max_len=${max_len} -timeout=10 -error_exitcode=1 -timeout_exitcode=1 -artifact_prefix=\"$0/../${name}-\" \"$0\" \"$2\""
              ${_fuzz_bin}/${seeds}-run ${_fuzz_bin}/${name} ${CMAKE_CURRENT_LIST_DIR}/${seeds})
    vorla_test_properties(${name} "fuzz")
  endfunction()
  vorla_fuzz_test(fuzz_sqlstatements corpus 1024)
  # The CSV reader: its seeds in corpus-csv.
  vorla_fuzz_test(fuzz_csvreader corpus-csv 4096)
  # The workbook's text path: written text read back as the format reads it.
  #   build/tests/fuzz/fuzz_xlsxtext -runs=10000000 -max_len=256 tests/fuzz/corpus-xlsxtext
  vorla_fuzz_test(fuzz_xlsxtext corpus-xlsxtext 256)
else()
  message(STATUS "clang with libFuzzer not found: the lexer's fuzz target is not built")
endif()
