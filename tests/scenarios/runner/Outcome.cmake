# Runs one scenario and checks its exit code and that its output holds PATTERN (plain text).
execute_process(COMMAND ${EXE} --headless --scenario ${FILE} RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL CODE)
  message(FATAL_ERROR "exit code ${code}, wanted ${CODE}")
endif()
string(FIND "${out}" "${PATTERN}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "output lacks: ${PATTERN}")
endif()
