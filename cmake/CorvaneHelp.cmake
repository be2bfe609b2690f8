# Help documents of a filter, carried as resources of type 3000.
#
# corvane_add_help(NAME <Name> FILES <FILE>... SOURCE_DIR <dir> GENERATED_DIR <dir>
#                  PLUGIN_SOURCES <src>... PLUGIN_LIBS <lib>... [FACTORY_PRESETS]
#                  [BESIDE <file>...])
# (called by corvane_add_plugin) writes <GENERATED_DIR>/help/<FILE> and sets
# CORVANE_HELP_OUTPUTS to those paths in the caller's scope.
#
# The pictures in the help are renders of the filter itself. A plug-in cannot
# render its own help before it exists, so a second module of the same filter
# without the help, <Name>_help_plugin, is built into help/<Name>/: its
# resources are the PiPL and, with FACTORY_PRESETS, the generated
# <GENERATED_DIR>/presets/presets.list the plug-in's own list takes in.
# corvane-helpdocs runs it through the corvane host library and writes the
# pages and pictures (tools/helpdocs). BESIDE files are
# copied next to that module first (Tessaform's pattern database). A CHM file
# is compiled from the generator's staging folder with chmcmd, whose time
# stamps the generator then fixes, so the documents are the same bytes on
# every build.
#
# Cross builds take the documents from the native host-tools build
# (cmake/CorvaneHostTools.cmake builds its corvane_help target): the help is
# the same for every platform, and only the build machine can run the renders.

set(CORVANE_HELP_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/common/help)
set(CORVANE_SAMPLES_DIR ${CMAKE_CURRENT_LIST_DIR}/../samples)

function(corvane_add_help)
  cmake_parse_arguments(H "FACTORY_PRESETS" "NAME;SOURCE_DIR;GENERATED_DIR" "FILES;PLUGIN_SOURCES;PLUGIN_LIBS;BESIDE" ${ARGN})
  set(help_dir ${H_GENERATED_DIR}/help)
  set(outputs)
  foreach(file ${H_FILES})
    list(APPEND outputs ${help_dir}/${file})
  endforeach()
  set(CORVANE_HELP_OUTPUTS ${outputs} PARENT_SCOPE)

  if(CMAKE_CROSSCOMPILING)
    file(RELATIVE_PATH relative_dir ${CMAKE_BINARY_DIR} ${help_dir})
    set(native_files)
    foreach(file ${H_FILES})
      list(APPEND native_files ${CORVANE_HOST_TOOLS_DIR}/${relative_dir}/${file})
    endforeach()
    add_custom_target(${H_NAME}_help
      COMMAND ${CMAKE_COMMAND} -E make_directory ${help_dir}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${native_files} ${help_dir}
      BYPRODUCTS ${outputs}
      DEPENDS corvane_host_tools
      COMMENT "Help of ${H_NAME} from the native build"
      VERBATIM)
    return()
  endif()

  # The module that draws the pictures: the filter without its help.
  set(render_target ${H_NAME}_help_plugin)
  set(render_dir ${CMAKE_BINARY_DIR}/help/${H_NAME})
  corvane_add_plugin_module(${render_target} ${H_NAME} ${render_dir}
    SOURCES ${H_PLUGIN_SOURCES} LIBS ${H_PLUGIN_LIBS})
  set(render_list "PiPL 16000 @gen/pipl.bin\n")
  set(render_depends ${H_NAME}_pipl ${H_GENERATED_DIR}/pipl.bin)
  if(H_FACTORY_PRESETS)
    string(APPEND render_list "include @gen/presets/presets.list\n")
    list(APPEND render_depends ${H_NAME}_factory_presets ${H_GENERATED_DIR}/presets/presets.list)
  endif()
  set(render_list_file ${CMAKE_CURRENT_BINARY_DIR}/${render_target}.list)
  file(GENERATE OUTPUT ${render_list_file} CONTENT "${render_list}")
  corvane_add_resources(TARGET ${render_target} LIST ${render_list_file}
    GENERATED_DIR ${H_GENERATED_DIR} DEPENDS ${render_depends})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${H_SOURCE_DIR}/* ${CORVANE_HELP_COMMON_DIR}/*)
  set(beside_args)
  foreach(file ${H_BESIDE})
    list(APPEND beside_args --beside ${file})
  endforeach()
  set(stage_dir ${H_GENERATED_DIR}/help-chm)
  set(commands
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${help_dir} ${stage_dir}
    COMMAND ${CMAKE_COMMAND} -E env CORVANE_REGISTRY=${H_GENERATED_DIR}/help-registry.reg
            $<TARGET_FILE:corvane-helpdocs> --plugin $<TARGET_FILE:${render_target}>
            --sources ${H_SOURCE_DIR} --common ${CORVANE_HELP_COMMON_DIR}
            --samples ${CORVANE_SAMPLES_DIR} --artwork ${CORVANE_ARTWORK_DIR}
            --out ${help_dir} --stage ${stage_dir} ${beside_args})
  foreach(file ${H_FILES})
    if(file MATCHES "\\.CHM$")
      find_program(CORVANE_CHMCMD chmcmd REQUIRED DOC "CHM compiler (Debian: fp-utils)")
      string(REGEX REPLACE "\\.CHM$" "" stem ${file})
      list(APPEND commands
        COMMAND ${CMAKE_COMMAND} -E chdir ${stage_dir} ${CORVANE_CHMCMD} --no-html-scan ${stem}.hhp
        COMMAND corvane-helpdocs --pin-chm ${stage_dir}/${stem}.chm ${help_dir}/${file})
    endif()
  endforeach()

  add_custom_command(OUTPUT ${outputs}
    ${commands}
    DEPENDS corvane-helpdocs ${render_target} ${sources} ${H_BESIDE} corvane_artwork ${CORVANE_ARTWORK_STAMP}
    COMMENT "Help of ${H_NAME}: renders, pages and pictures"
    VERBATIM)
  add_custom_target(${H_NAME}_help DEPENDS ${outputs})
  if(NOT TARGET corvane_help)
    add_custom_target(corvane_help)
  endif()
  add_dependencies(corvane_help ${H_NAME}_help)
endfunction()
