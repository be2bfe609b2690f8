# corvane_add_plugin(NAME <Name> SOURCES <src>... [LIBS <lib>...]
#                    RESOURCES <resources.list> [GENERATED_DIR <dir>] [DEPENDS <t>...]
#                    [FACTORY_PRESETS])
#
# Builds the filter plug-in <Name>.8bf into ${CMAKE_BINARY_DIR}/plugins. The
# sources define `CorvanePluginDefinition()`; the shared ENTRYPOINT is added
# here and is the only symbol the plug-in exports (plus, outside Windows, the
# resource table that hosts read). The PiPL resource for <Name> is generated
# as <GENERATED_DIR>/pipl.bin, so the resource list names it with the line
#   PiPL 16000 @gen/pipl.bin
# GENERATED_DIR defaults to a folder in the current binary directory; DEPENDS
# names targets or files that produce other @gen/ files of the list.
# With FACTORY_PRESETS: corvane-factory-presets writes the filter's factory
# preset resources into <GENERATED_DIR>/presets with the list of them,
# presets.list, which the resource list takes in with the line
#   include @gen/presets/presets.list
# The preset names live only in the filter's preset table.
# With HELP <FILE>... [HELP_BESIDE <file>...]: the help documents are drawn at
# build time from the list's help/ folder into <GENERATED_DIR>/help/<FILE>,
# listed as @gen/help/<FILE> (see cmake/CorvaneHelp.cmake).
# DISPLAY_NAME (the filter's name in the PiPL), OUTPUT_NAME (the file's name
# without .8bf) and OUTPUT_DIRECTORY default to NAME, NAME and the plugins folder.
include(CorvaneHelp)

# The plug-in module <target> (<output_name>.8bf in <output_dir>) from the
# filter's sources and the shared ENTRYPOINT.
function(corvane_add_plugin_module target output_name output_dir)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${M_SOURCES} ${CORVANE_PLUGIN_ENTRY_SOURCE})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output_name}
    PREFIX ""
    SUFFIX ".8bf"
    LIBRARY_OUTPUT_DIRECTORY ${output_dir}
    RUNTIME_OUTPUT_DIRECTORY ${output_dir}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE corvane_host ${M_LIBS})
  if(WIN32)
    target_compile_definitions(${target} PRIVATE "CORVANE_EXPORT=__declspec(dllexport)")
  else()
    target_compile_definitions(${target} PRIVATE "CORVANE_EXPORT=__attribute__((visibility(\"default\")))")
    # Keep the static libraries' symbols inside the plug-in, and find any
    # missing symbol when linking rather than when a host loads it.
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  endif()
  corvane_apply_flags(${target})
endfunction()

function(corvane_add_plugin)
  cmake_parse_arguments(P "FACTORY_PRESETS"
    "NAME;RESOURCES;GENERATED_DIR;DISPLAY_NAME;OUTPUT_NAME;OUTPUT_DIRECTORY"
    "SOURCES;LIBS;DEPENDS;HELP;HELP_BESIDE" ${ARGN})
  if(NOT P_NAME OR NOT P_SOURCES OR NOT P_RESOURCES)
    message(FATAL_ERROR "corvane_add_plugin needs NAME, SOURCES and RESOURCES")
  endif()
  if(NOT P_GENERATED_DIR)
    set(P_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_generated)
  endif()
  if(NOT P_DISPLAY_NAME)
    set(P_DISPLAY_NAME ${P_NAME})
  endif()
  if(NOT P_OUTPUT_NAME)
    set(P_OUTPUT_NAME ${P_NAME})
  endif()
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  endif()

  corvane_add_plugin_module(${P_NAME} ${P_OUTPUT_NAME} ${P_OUTPUT_DIRECTORY} SOURCES ${P_SOURCES} LIBS ${P_LIBS})

  set(pipl ${P_GENERATED_DIR}/pipl.bin)
  add_custom_command(OUTPUT ${pipl}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${P_GENERATED_DIR}
    COMMAND corvane-pipl ${P_DISPLAY_NAME} ${pipl}
    DEPENDS corvane-pipl
    COMMENT "PiPL resource of ${P_DISPLAY_NAME}"
    VERBATIM)
  add_custom_target(${P_NAME}_pipl DEPENDS ${pipl})

  if(P_FACTORY_PRESETS)
    # The resources themselves are found through the list (the resource
    # compiler's depfile names them).
    set(preset_list ${P_GENERATED_DIR}/presets/presets.list)
    add_custom_command(OUTPUT ${preset_list}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${P_GENERATED_DIR}/presets
      COMMAND corvane-factory-presets ${P_NAME} ${P_GENERATED_DIR}/presets
      DEPENDS corvane-factory-presets
      COMMENT "Factory presets of ${P_NAME}"
      VERBATIM)
    add_custom_target(${P_NAME}_factory_presets DEPENDS ${preset_list})
    list(APPEND P_DEPENDS ${P_NAME}_factory_presets ${preset_list})
  endif()

  if(P_HELP)
    set(help_presets)
    if(P_FACTORY_PRESETS)
      set(help_presets FACTORY_PRESETS)
    endif()
    get_filename_component(resource_dir ${P_RESOURCES} DIRECTORY)
    corvane_add_help(NAME ${P_NAME} FILES ${P_HELP} SOURCE_DIR ${resource_dir}/help
      GENERATED_DIR ${P_GENERATED_DIR} PLUGIN_SOURCES ${P_SOURCES} PLUGIN_LIBS ${P_LIBS}
      ${help_presets} BESIDE ${P_HELP_BESIDE})
    list(APPEND P_DEPENDS ${P_NAME}_help ${CORVANE_HELP_OUTPUTS})
  endif()

  if(COMMAND corvane_add_resources)
    corvane_add_resources(TARGET ${P_NAME} LIST ${P_RESOURCES}
      GENERATED_DIR ${P_GENERATED_DIR}
      DEPENDS ${P_NAME}_pipl ${pipl} ${P_DEPENDS})
  else()
    add_dependencies(${P_NAME} ${P_NAME}_pipl)
  endif()
endfunction()
