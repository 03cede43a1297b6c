# The device table behind teshproc.cpp, generated from the device list.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(teshproc_rows ${CMAKE_CURRENT_BINARY_DIR}/teshproc_rows.inc)
add_custom_command(
  OUTPUT ${teshproc_rows}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_devices.py
          ${CMAKE_CURRENT_SOURCE_DIR}/devices.dat ${teshproc_rows}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_devices.py ${CMAKE_CURRENT_SOURCE_DIR}/devices.dat
  COMMENT "Generating the device table from devices.dat"
  VERBATIM)
target_sources(korvash_device PRIVATE ${teshproc_rows})
