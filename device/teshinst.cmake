# Instruction-set tables: device/instructions.dat turned into C++ at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(teshinst_tables ${CMAKE_CURRENT_BINARY_DIR}/teshinst_tables.cpp)
add_custom_command(
  OUTPUT ${teshinst_tables}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_instructions.py
          ${CMAKE_CURRENT_SOURCE_DIR}/instructions.dat ${teshinst_tables}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_instructions.py
          ${CMAKE_CURRENT_SOURCE_DIR}/instructions.dat
  COMMENT "Generating instruction-set tables"
  VERBATIM)
target_sources(korvash_device PRIVATE ${teshinst_tables})
