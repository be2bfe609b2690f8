# corvane_add_plugin(NAME <Name> SOURCES <src>... [LIBS <lib>...]
#                    RESOURCES <resources.list> [GENERATED_DIR <dir>] [DEPENDS <t>...])
#
# Builds the filter plug-in <Name>.8bf into ${CMAKE_BINARY_DIR}/plugins. The
# sources define `CorvanePluginDefinition()`; the shared ENTRYPOINT is added
# here and is the only symbol the plug-in exports (plus, outside Windows, the
# resource table that hosts read). The PiPL resource for <Name> is generated
# as <GENERATED_DIR>/pipl.bin, so the resource list names it with the line
#   PiPL 16000 @gen/pipl.bin
# GENERATED_DIR defaults to a folder in the current binary directory; DEPENDS
# names targets or files that produce other @gen/ files of the list.
# With PRESET_TOOL <tool> PRESETS <NAME>...: the tool writes the factory preset
# records into <GENERATED_DIR>/presets/<NAME>.bin, listed as @gen/presets/<NAME>.bin.
# DISPLAY_NAME (the filter's name in the PiPL), OUTPUT_NAME (the file's name
# without .8bf) and OUTPUT_DIRECTORY default to NAME, NAME and the plugins folder.
function(corvane_add_plugin)
  cmake_parse_arguments(P "" "NAME;RESOURCES;GENERATED_DIR;PRESET_TOOL;DISPLAY_NAME;OUTPUT_NAME;OUTPUT_DIRECTORY"
    "SOURCES;LIBS;DEPENDS;PRESETS" ${ARGN})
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

  add_library(${P_NAME} MODULE ${P_SOURCES} ${CORVANE_PLUGIN_ENTRY_SOURCE})
  set_target_properties(${P_NAME} PROPERTIES
    PREFIX ""
    SUFFIX ".8bf"
    OUTPUT_NAME ${P_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY}
    RUNTIME_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${P_NAME} PRIVATE corvane_host ${P_LIBS})
  if(WIN32)
    target_compile_definitions(${P_NAME} PRIVATE "CORVANE_EXPORT=__declspec(dllexport)")
  else()
    target_compile_definitions(${P_NAME} PRIVATE "CORVANE_EXPORT=__attribute__((visibility(\"default\")))")
    # Keep the static libraries' symbols inside the plug-in, and find any
    # missing symbol when linking rather than when a host loads it.
    target_link_options(${P_NAME} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  endif()
  corvane_apply_flags(${P_NAME})

  set(pipl ${P_GENERATED_DIR}/pipl.bin)
  add_custom_command(OUTPUT ${pipl}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${P_GENERATED_DIR}
    COMMAND corvane-pipl ${P_DISPLAY_NAME} ${pipl}
    DEPENDS corvane-pipl
    COMMENT "PiPL resource of ${P_DISPLAY_NAME}"
    VERBATIM)
  add_custom_target(${P_NAME}_pipl DEPENDS ${pipl})

  if(P_PRESET_TOOL)
    set(preset_files)
    foreach(preset ${P_PRESETS})
      list(APPEND preset_files ${P_GENERATED_DIR}/presets/${preset}.bin)
    endforeach()
    add_custom_command(OUTPUT ${preset_files}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${P_GENERATED_DIR}/presets
      COMMAND ${P_PRESET_TOOL} ${P_GENERATED_DIR}/presets
      DEPENDS ${P_PRESET_TOOL}
      COMMENT "Factory presets of ${P_NAME}"
      VERBATIM)
    add_custom_target(${P_NAME}_factory_presets DEPENDS ${preset_files})
    list(APPEND P_DEPENDS ${P_NAME}_factory_presets ${preset_files})
  endif()

  if(COMMAND corvane_add_resources)
    corvane_add_resources(TARGET ${P_NAME} LIST ${P_RESOURCES}
      GENERATED_DIR ${P_GENERATED_DIR}
      DEPENDS ${P_NAME}_pipl ${pipl} ${P_DEPENDS})
  else()
    add_dependencies(${P_NAME} ${P_NAME}_pipl)
  endif()
endfunction()
