# Resources of a deliverable come from one resource list (resources/<name>/resources.list):
# lines "<type> <name> <file>", '#' comments. type: a number, BITMAP, RCDATA, DIALOG
# (a dialog description), CURSOR or a string such as PiPL; name: a number or a string
# such as JEWEL_MOUNTING; file: relative to the list's folder, @gen/<path> inside
# GENERATED_DIR, or @art/<path> inside the artwork folder. "include <list>" reads
# the lines of another list: shared ones (resources/common/) or a generated one
# (@gen/<path>), whose files are relative to that list's folder;
# "portable <type> <name> <file>" is left out of Windows builds. The full format is
# in tools/rescomp/resource_list.h.
#
# corvane_add_resources(TARGET <target> LIST <file> [GENERATED_DIR <dir>]
#                       [DEPENDS <targets-or-files>...])
# turns the list into a Windows .rc file (Windows builds, compiled by windres)
# or the portable resource table (other builds) and adds it to the target.
# The target must link corvane_platform, which reads the resources.
if(WIN32)
  enable_language(RC)
endif()

set(CORVANE_PLATFORM_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/include)

# The skin pictures (bitmaps and cursors), drawn once per build by
# corvane-artwork into one folder that resource lists name as @art/<file>; PNG
# contact sheets for people to look at go into its preview/ folder. Called once,
# after the tools exist (natively built or imported by a cross build).
set(CORVANE_ARTWORK_DIR ${CMAKE_BINARY_DIR}/artwork)
set(CORVANE_ARTWORK_STAMP ${CORVANE_ARTWORK_DIR}/artwork.stamp)
function(corvane_add_artwork)
  add_custom_command(
    OUTPUT ${CORVANE_ARTWORK_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_ARTWORK_DIR}/preview
    COMMAND corvane-artwork ${CORVANE_ARTWORK_DIR} --preview ${CORVANE_ARTWORK_DIR}/preview
    DEPENDS corvane-artwork
    COMMENT "Drawing the skin artwork"
    VERBATIM)
  add_custom_target(corvane_artwork DEPENDS ${CORVANE_ARTWORK_STAMP})
endfunction()

function(corvane_add_resources)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;LIST;GENERATED_DIR" "DEPENDS")
  if(NOT ARG_TARGET OR NOT ARG_LIST)
    message(FATAL_ERROR "corvane_add_resources: TARGET and LIST are required")
  endif()
  get_filename_component(list_file ${ARG_LIST} ABSOLUTE)
  set(generated_args)
  if(ARG_GENERATED_DIR)
    get_filename_component(generated_dir ${ARG_GENERATED_DIR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    set(generated_args --generated-dir ${generated_dir})
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources)
  if(WIN32)
    set(format rc)
    set(output ${out_dir}/resources.rc)
  else()
    set(format table)
    set(output ${out_dir}/resource_table.cpp)
  endif()
  file(MAKE_DIRECTORY ${out_dir})

  set(artwork_depends)
  if(TARGET corvane_artwork)
    set(artwork_depends corvane_artwork ${CORVANE_ARTWORK_STAMP})
  endif()

  add_custom_command(
    OUTPUT ${output}
    COMMAND corvane-rescomp --list ${list_file} --format ${format} --output ${output}
            --depfile ${output}.d ${generated_args} --artwork-dir ${CORVANE_ARTWORK_DIR}
    DEPENDS corvane-rescomp ${list_file} ${ARG_DEPENDS} ${artwork_depends}
    DEPFILE ${output}.d
    COMMENT "Resources of ${ARG_TARGET} from ${ARG_LIST}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${output})
  if(NOT WIN32)
    set_source_files_properties(${output} PROPERTIES
      INCLUDE_DIRECTORIES ${CORVANE_PLATFORM_INCLUDE_DIR})
  endif()
endfunction()
