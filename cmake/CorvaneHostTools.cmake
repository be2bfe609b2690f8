# Build-time generators of a cross build. They must run on the build machine,
# so they are built by a native build of this same source tree (tests and
# benchmarks off, only the tool targets) and imported here under their own
# target names: custom commands that name a tool work unchanged, and Ninja
# knows which step produces each tool.

include(ExternalProject)

# The tools are the executables that tools/*/CMakeLists.txt add.
file(GLOB tool_lists ${CMAKE_SOURCE_DIR}/tools/*/CMakeLists.txt)
list(SORT tool_lists)
set(corvane_tool_names)
foreach(list_file ${tool_lists})
  file(STRINGS ${list_file} lines REGEX "^[ \t]*add_executable[ \t]*\\(")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*add_executable[ \t]*\\([ \t]*([^ \t)]+).*" "\\1" name "${line}")
    list(APPEND corvane_tool_names ${name})
  endforeach()
endforeach()

set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(host_tools_bin ${host_tools_dir}/bin)
set(host_tool_files)
foreach(name ${corvane_tool_names})
  list(APPEND host_tool_files ${host_tools_bin}/${name})
endforeach()
set(host_targets ${corvane_tool_names})

# The plug-ins are the targets that filters/*/CMakeLists.txt add.
file(GLOB filter_lists ${CMAKE_SOURCE_DIR}/filters/*/CMakeLists.txt)
list(SORT filter_lists)
set(plugin_names)
foreach(list_file ${filter_lists})
  file(READ ${list_file} text)
  string(REGEX MATCHALL "corvane_add_plugin\\([ \t\n]*NAME[ \t\n]+[A-Za-z0-9_]+" calls "${text}")
  foreach(call ${calls})
    string(REGEX REPLACE ".*NAME[ \t\n]+" "" name "${call}")
    list(APPEND plugin_names ${name})
  endforeach()
endforeach()
set(CORVANE_PLUGIN_NAMES "${plugin_names}" CACHE INTERNAL "")

# The 64-bit Windows build's tests compare its renders under Wine with those of
# the same plug-ins and host built natively: the native build provides them.
set(CORVANE_NATIVE_REFERENCE_DIR "" CACHE INTERNAL "")
set(CORVANE_NATIVE_PLUGIN_NAMES "" CACHE INTERNAL "")
if(CORVANE_BUILD_TESTS AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  list(APPEND host_targets corvane ${plugin_names})
  list(APPEND host_tool_files ${host_tools_bin}/corvane)
  foreach(name ${plugin_names})
    list(APPEND host_tool_files ${host_tools_dir}/plugins/${name}.8bf)
  endforeach()
  set(CORVANE_NATIVE_REFERENCE_DIR ${host_tools_dir} CACHE INTERNAL "")
  set(CORVANE_NATIVE_PLUGIN_NAMES "${plugin_names}" CACHE INTERNAL "")
endif()

# The help documents hold renders of the filters, so only the build machine
# can draw them; they are the same bytes for every platform (CorvaneHelp.cmake).
list(APPEND host_targets corvane_help)
set(CORVANE_HOST_TOOLS_DIR ${host_tools_dir} CACHE INTERNAL "")

ExternalProject_Add(corvane_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=gcc
    -DCMAKE_CXX_COMPILER=g++
    -DCORVANE_BUILD_TESTS=OFF
    -DCORVANE_BUILD_BENCH=OFF
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${host_tools_bin}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} -j 2 --target ${host_targets}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_files})

foreach(name ${corvane_tool_names})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${host_tools_bin}/${name})
endforeach()
