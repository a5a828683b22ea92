# Runs every test program that needs the test server with none named in its environment: each must
# end with 77 (skipped). One that ends with 0 would show a run that tested nothing as passed.
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(passed_without_server "")
foreach(program ${programs})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=QV_TEST_DB_HOST --unset=QV_TEST_DB_PORT --unset=QV_TEST_DB_USER
            --unset=QV_TEST_DB_PASSWORD --unset=QV_TEST_DB_DIR --unset=QV_GALERA_PORTS --unset=QV_GALERA_USER
            --unset=QV_GALERA_PASSWORD QT_QPA_PLATFORM=offscreen ${program}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
  if(NOT rc STREQUAL "77")
    get_filename_component(name ${program} NAME)
    list(APPEND passed_without_server "${name} (${rc})")
  endif()
endforeach()
list(LENGTH programs count)
if(passed_without_server)
  string(REPLACE ";" ", " names "${passed_without_server}")
  message(FATAL_ERROR "without the test server these did not end skipped (77): ${names}")
endif()
message(STATUS "${count} programs end skipped without the test server")
