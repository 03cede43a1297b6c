# The labeller of the extended-mode grammar: tools/gen_matcher turns
# extended/gen18-main.brg with its .binc includes into select/gen18-main.{h,cpp}
# and compiles the rule actions into select/gen18-actions.cpp (build tree).
option(KORVASH_GRAMMAR_COMPLETE
       "Check every fact of the whole grammar (off only while editing a part of it)" ON)

if(NOT TARGET gen_matcher)
  file(GLOB gen_matcher_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_matcher/*.cpp)
  add_executable(gen_matcher ${gen_matcher_sources})
endif()

set(gen18_main_grammar ${CMAKE_CURRENT_SOURCE_DIR}/extended/gen18-main.brg)
file(GLOB gen18_main_includes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/extended/*.binc)
set(gen18_main_operators ${CMAKE_SOURCE_DIR}/translate/ll_operators.def)
set(gen18_main_outputs ${CMAKE_CURRENT_BINARY_DIR}/gen18-main.h ${CMAKE_CURRENT_BINARY_DIR}/gen18-main.cpp)
set(gen18_main_actions ${CMAKE_CURRENT_BINARY_DIR}/gen18-actions.cpp)
set(gen18_main_mode "")
if(KORVASH_GRAMMAR_COMPLETE)
  set(gen18_main_mode --complete)
endif()
add_custom_command(
  OUTPUT ${gen18_main_outputs} ${gen18_main_actions}
  COMMAND gen_matcher ${gen18_main_mode} --actions ${gen18_main_actions} ${gen18_main_operators}
          ${gen18_main_grammar} ${gen18_main_outputs} select/gen18-main.h
  DEPENDS gen_matcher ${gen18_main_grammar} ${gen18_main_includes} ${gen18_main_operators}
  COMMENT "Generating the labeller and the actions from gen18-main.brg"
  VERBATIM)
korvash_folder_sources(select ${gen18_main_outputs} ${gen18_main_actions})
