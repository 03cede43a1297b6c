# Runs the matcher generator on a grammar that must be rejected and checks
# that it fails with the message given in the grammar's first line
# ("# expect: TEXT"). Arguments: -DGEN= -DOPS= -DGRAMMAR= [-DMODE=--complete]
file(STRINGS ${GRAMMAR} first LIMIT_COUNT 1)
string(REGEX REPLACE "^# expect: " "" expected "${first}")
execute_process(COMMAND ${GEN} --check-only ${MODE} ${OPS} ${GRAMMAR}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "accepted ${GRAMMAR}")
endif()
string(FIND "${err}" "${expected}" at)
if(at LESS 0)
  message(FATAL_ERROR "expected \"${expected}\" in:\n${err}")
endif()
