# The lexer and the C parser, generated at build time from scan.l (flex) and
# cparse.y (byacc). The grammar's conflict report is kept in the build tree;
# the build fails on any conflict but the dangling else.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(cparse_cpp ${CMAKE_CURRENT_BINARY_DIR}/cparse.cpp)
set(cparse_tokens ${CMAKE_CURRENT_BINARY_DIR}/cparse_tokens.h)
set(cparse_report ${CMAKE_CURRENT_BINARY_DIR}/cparse.conflicts)
add_custom_command(
  OUTPUT ${cparse_cpp} ${cparse_tokens} ${cparse_report}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/run_byacc.py ${BYACC_EXECUTABLE}
          ${CMAKE_CURRENT_SOURCE_DIR}/cparse.y ${cparse_cpp} ${cparse_tokens} ${cparse_report}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cparse.y ${CMAKE_CURRENT_SOURCE_DIR}/run_byacc.py
  COMMENT "Generating the C parser"
  VERBATIM)

set(scan_cpp ${CMAKE_CURRENT_BINARY_DIR}/scan.cpp)
add_custom_command(
  OUTPUT ${scan_cpp}
  COMMAND ${FLEX_EXECUTABLE} -o ${scan_cpp} ${CMAKE_CURRENT_SOURCE_DIR}/scan.l
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scan.l
  COMMENT "Generating the lexer"
  VERBATIM)

set_source_files_properties(${cparse_cpp} ${scan_cpp} PROPERTIES
  COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function;-Wno-unused-variable;-Wno-unused-but-set-variable")
korvash_folder_sources(frontend ${cparse_cpp} ${cparse_tokens} ${scan_cpp})
