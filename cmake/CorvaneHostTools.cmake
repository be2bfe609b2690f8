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
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools_dir} -j 2 --target ${corvane_tool_names}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_files})

foreach(name ${corvane_tool_names})
  add_executable(${name} IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${host_tools_bin}/${name})
endforeach()
