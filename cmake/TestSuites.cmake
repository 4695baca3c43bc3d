# Included by ctest when it starts, from a test program's include file (vt_add_tests_in): lists the
# program's cases and writes CTEST_FILE with one test per suite, <prefix>.<Suite>, which runs the
# suite's cases in one process. A case costs its process's start and exit (the sanitised libraries'
# relocations, the leak check, an X server for window tests) as much as its own work, and a suite's
# cases share their fixture's set-up and tear-down by design.
function(vt_add_suite_tests)
  cmake_parse_arguments(A "" "PROGRAM;PREFIX;WORKDIR;TIMEOUT;CTEST_FILE" "LAUNCHER" ${ARGN})
  execute_process(COMMAND ${A_LAUNCHER} "${A_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${A_WORKDIR}"
    TIMEOUT 120
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${A_PROGRAM} failed (${result}):\n${output}")
  endif()
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(suites)
  set(suite)
  foreach(line IN LISTS lines)
    if(line MATCHES "^  ([^ #]+)")
      if(suite)
        math(EXPR count_${suite_id} "${count_${suite_id}} + 1")
      endif()
    elseif(line MATCHES "^([^ #]+)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(MAKE_C_IDENTIFIER "${suite}" suite_id)
      list(APPEND suites "${suite}")
      set(count_${suite_id} 0)
    endif()
  endforeach()
  set(script "")
  set(launcher "")
  foreach(arg IN LISTS A_LAUNCHER)
    string(APPEND launcher " [==[${arg}]==]")
  endforeach()
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" suite_id)
    # Each case keeps the time a case had alone.
    math(EXPR timeout "${count_${suite_id}} * 30")
    if(timeout LESS A_TIMEOUT)
      set(timeout ${A_TIMEOUT})
    endif()
    string(APPEND script
      "add_test([==[${A_PREFIX}.${suite}]==]${launcher} [==[${A_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${A_PREFIX}.${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${A_WORKDIR}]==] "
      "TIMEOUT ${timeout} LABELS [==[cases=${count_${suite_id}}]==])\n")
  endforeach()
  file(WRITE "${A_CTEST_FILE}" "${script}")
endfunction()
