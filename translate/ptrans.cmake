# The tree grammar, generated at build time by byacc with the prefix zz; the
# build fails on any grammar conflict. byacc's state listing stays in the
# build tree as ptrans.states.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ptrans_cpp ${CMAKE_CURRENT_BINARY_DIR}/ptrans.cpp)
set(ptrans_states ${CMAKE_CURRENT_BINARY_DIR}/ptrans.states)
add_custom_command(
  OUTPUT ${ptrans_cpp} ${ptrans_states}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gen_ptrans.py ${BYACC_EXECUTABLE}
          ${CMAKE_CURRENT_SOURCE_DIR}/ptrans.y ${ptrans_cpp} ${ptrans_states}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ptrans.y ${CMAKE_CURRENT_SOURCE_DIR}/gen_ptrans.py
  COMMENT "Generating the tree grammar"
  VERBATIM)
set_source_files_properties(${ptrans_cpp} PROPERTIES
  COMPILE_OPTIONS "-Wno-sign-compare;-Wno-unused-function;-Wno-unused-variable;-Wno-unused-but-set-variable")
korvash_folder_sources(translate ${ptrans_cpp})
