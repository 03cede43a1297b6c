# The labellers of the two grammars: tools/gen_matcher turns
# extended/gen18-main.brg (and traditional/gen18-main.brg, which reuses the
# extended rules' hooks by text) with their .binc includes into
# select/gen18-main.{h,cpp} and compiles the rule actions into
# select/gen18-actions.cpp, one set per compiler in its own build directory.
option(KORVASH_GRAMMAR_COMPLETE
       "Check every fact of the whole grammar (off only while editing a part of it)" ON)

if(NOT TARGET gen_matcher)
  file(GLOB gen_matcher_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_matcher/*.cpp)
  add_executable(gen_matcher ${gen_matcher_sources})
endif()

set(gen18_main_operators ${CMAKE_SOURCE_DIR}/ir/ll_operators.def)
set(gen18_main_mode "")
if(KORVASH_GRAMMAR_COMPLETE)
  set(gen18_main_mode --complete)
endif()
file(GLOB gen18_extended_includes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/extended/*.binc)

# Generates one grammar's labeller and actions into OUT_DIR/select/ and
# returns the generated files in the variable named by RESULT.
function(korvash_generate_labeller grammar_dir out_dir extra_depends result)
  set(grammar ${CMAKE_CURRENT_SOURCE_DIR}/${grammar_dir}/gen18-main.brg)
  file(GLOB includes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${grammar_dir}/*.binc)
  set(header ${out_dir}/select/gen18-main.h)
  set(source ${out_dir}/select/gen18-main.cpp)
  set(actions ${out_dir}/select/gen18-actions.cpp)
  add_custom_command(
    OUTPUT ${header} ${source} ${actions}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}/select
    COMMAND gen_matcher ${gen18_main_mode} --actions ${actions} ${gen18_main_operators}
            ${grammar} ${header} ${source} select/gen18-main.h
    DEPENDS gen_matcher ${grammar} ${includes} ${gen18_main_operators} ${extra_depends}
    COMMENT "Generating the labeller and the actions from ${grammar_dir}/gen18-main.brg"
    VERBATIM)
  set(${result} ${header} ${source} ${actions} PARENT_SCOPE)
endfunction()

korvash_generate_labeller(extended ${CMAKE_BINARY_DIR} "" extended_outputs)
target_sources(korvash_select PRIVATE ${extended_outputs})

# The non-extended labeller stands in a directory of its own, searched first
# by everything built for korvash-traditional that includes select/gen18-main.h.
set(KORVASH_TRADITIONAL_GENERATED ${CMAKE_BINARY_DIR}/traditional CACHE INTERNAL "")
korvash_generate_labeller(traditional ${KORVASH_TRADITIONAL_GENERATED}
                          "${CMAKE_CURRENT_SOURCE_DIR}/extended/gen18-main.brg;${gen18_extended_includes}"
                          traditional_outputs)
target_sources(korvash_select_traditional PRIVATE ${traditional_outputs})
target_include_directories(korvash_select_traditional BEFORE PUBLIC ${KORVASH_TRADITIONAL_GENERATED})

# The generated labellers and actions hold thousands of tables and strings;
# sanitized, each would be a registered global with its redzones, which every
# compiler start pays for. Their code stays instrumented.
if(KORVASH_SANITIZE)
  set_source_files_properties(${extended_outputs} ${traditional_outputs}
                              PROPERTIES COMPILE_OPTIONS "--param=asan-globals=0")
endif()
