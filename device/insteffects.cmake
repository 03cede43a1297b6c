# Instruction effects: device/insteffects.dat, joined with the encodings of
# device/instructions.dat, turned into C++ at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(insteffects_table ${CMAKE_CURRENT_BINARY_DIR}/insteffects_table.cpp)
add_custom_command(
  OUTPUT ${insteffects_table}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_insteffects.py
          ${CMAKE_CURRENT_SOURCE_DIR}/instructions.dat ${CMAKE_CURRENT_SOURCE_DIR}/insteffects.dat
          ${insteffects_table}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_insteffects.py ${CMAKE_SOURCE_DIR}/tools/gen_instructions.py
          ${CMAKE_CURRENT_SOURCE_DIR}/instructions.dat ${CMAKE_CURRENT_SOURCE_DIR}/insteffects.dat
  COMMENT "Generating instruction effects"
  VERBATIM)
target_sources(korvash_device PRIVATE ${insteffects_table})
