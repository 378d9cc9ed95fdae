# Runs chmcmd and shows its output only when it says something beyond its banner:
# an error, a warning, or a failed run.
#   cmake -DCHMCMD=... -DPROJECT_FILE=... -P QuietChmcmd.cmake   (in the project's folder)
execute_process(COMMAND ${CHMCMD} --no-html-scan ${PROJECT_FILE}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chmcmd ${PROJECT_FILE} failed (${result}):\n${out}")
endif()
string(TOLOWER "${out}" lower)
if(lower MATCHES "error|warning|hint|not found")
  message("${out}")
endif()
