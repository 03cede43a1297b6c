# Writes the rule list of the action test grammar and checks the status of
# a rule with an action, a rule without one and a rule whose pending hook
# is an action of its own. Arguments: -DGEN= -DOPS= -DGRAMMAR= -DOUT=
execute_process(COMMAND ${GEN} --check-only --rule-list ${OUT} ${OPS} ${GRAMMAR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gen_matcher failed on ${GRAMMAR}")
endif()
file(STRINGS ${OUT} lines)
foreach(expected "1 actgram.brg written" "24 actgram.brg written" "25 actgram.brg pending")
  list(FIND lines "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no line \"${expected}\" in ${OUT}")
  endif()
endforeach()
