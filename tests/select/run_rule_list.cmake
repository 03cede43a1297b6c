# Writes the rule list of a test grammar and checks the lines given in
# EXPECT ("NUMBER FILE written|pending", ;-separated).
# Arguments: -DGEN= -DOPS= -DGRAMMAR= -DOUT= -DEXPECT=
execute_process(COMMAND ${GEN} --check-only --rule-list ${OUT} ${OPS} ${GRAMMAR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gen_matcher failed on ${GRAMMAR}")
endif()
file(STRINGS ${OUT} lines)
foreach(expected IN LISTS EXPECT)
  list(FIND lines "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no line \"${expected}\" in ${OUT}")
  endif()
endforeach()
