# The configuration-bit tables behind config_info.cpp, generated from the
# configuration-bit file and checked against the device list.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(config_info_tables ${CMAKE_CURRENT_BINARY_DIR}/config_info_tables.inc)
add_custom_command(
  OUTPUT ${config_info_tables}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_config_bits.py
          ${CMAKE_CURRENT_SOURCE_DIR}/devices.dat ${CMAKE_CURRENT_SOURCE_DIR}/config_bits.dat
          ${config_info_tables}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_config_bits.py ${CMAKE_SOURCE_DIR}/tools/gen_devices.py
          ${CMAKE_CURRENT_SOURCE_DIR}/devices.dat ${CMAKE_CURRENT_SOURCE_DIR}/config_bits.dat
  COMMENT "Generating the configuration-bit tables from config_bits.dat"
  VERBATIM)
target_sources(korvash_device PRIVATE ${config_info_tables})
