# Third-party libraries of the Windows builds: libjpeg-turbo (Tessaform's pattern
# codec, the corvane host) and libpng (the corvane host), cross-compiled as static
# libraries from Debian's own source packages with this build's toolchain, and
# zlib from Debian's mingw-w64 package. Each library is built once per target
# triplet and source version and kept under .cache/ in the source tree.
#
# Afterwards the usual find modules find them (find_package(JPEG), (PNG),
# (ZLIB) give JPEG::JPEG, PNG::PNG, ZLIB::ZLIB, all static), and corvane::jpeg
# names the JPEG library in every build (natively it is the system's).
#
# Fetching needs a deb-src entry for Debian's archive and dpkg-dev
# (scripts/install-deps.sh all sets both up).

set(CORVANE_THIRD_PARTY_CACHE ${CMAKE_SOURCE_DIR}/.cache/third-party CACHE PATH
  "Where cross-built third-party libraries are kept")

# Fetches the newest available Debian source of <package> into <dir> and
# sets <out_var> to the unpacked source folder. apt-get source may fail for a
# version whose files the mirror no longer has; older versions are tried then.
function(_corvane_fetch_debian_source package dir out_var)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND apt-cache showsrc --only-source ${package}
    OUTPUT_VARIABLE showsrc RESULT_VARIABLE rc ERROR_QUIET)
  string(REGEX MATCHALL "\nVersion: [^\n]+" version_lines "\n${showsrc}")
  set(versions)
  foreach(line ${version_lines})
    string(REGEX REPLACE "\nVersion: " "" v "${line}")
    list(APPEND versions ${v})
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "No Debian source of ${package} is known to apt. Run "
      "'bash scripts/install-deps.sh all' as root (it enables deb-src entries).")
  endif()
  list(REMOVE_DUPLICATES versions)
  # Newest first: apt lists versions in no guaranteed order.
  set(sorted)
  foreach(v ${versions})
    set(pos 0)
    foreach(s ${sorted})
      execute_process(COMMAND dpkg --compare-versions ${v} gt ${s} RESULT_VARIABLE newer)
      if(newer EQUAL 0)
        break()
      endif()
      math(EXPR pos "${pos} + 1")
    endforeach()
    list(LENGTH sorted n)
    if(pos EQUAL n)
      list(APPEND sorted ${v})
    else()
      list(INSERT sorted ${pos} ${v})
    endif()
  endforeach()
  set(attempt 0)
  foreach(v ${sorted})
    # Each attempt in a clean folder: a failed one may leave partial files.
    math(EXPR attempt "${attempt} + 1")
    set(attempt_dir ${dir}/attempt-${attempt})
    file(REMOVE_RECURSE ${attempt_dir})
    file(MAKE_DIRECTORY ${attempt_dir})
    execute_process(COMMAND apt-get source -qq --only-source ${package}=${v}
      WORKING_DIRECTORY ${attempt_dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
    string(REGEX REPLACE "^[0-9]+:" "" upstream "${v}")
    string(REGEX REPLACE "-[^-]+$" "" upstream "${upstream}")
    set(source_dir ${attempt_dir}/${package}-${upstream})
    if(rc EQUAL 0 AND EXISTS ${source_dir}/CMakeLists.txt)
      set(${out_var} ${source_dir} PARENT_SCOPE)
      set(${out_var}_VERSION ${v} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "apt-get source ${package} failed for every version (${sorted})")
endfunction()

# Builds <package> (a CMake project) for this toolchain into a prefix under the
# cache unless it is there already; sets <prefix_var>.
function(_corvane_cross_library package prefix_var)
  set(triplet_dir ${CORVANE_THIRD_PARTY_CACHE}/${CORVANE_CROSS_TRIPLET})
  file(GLOB done_stamps ${triplet_dir}/${package}-*/.complete)
  if(done_stamps)
    list(SORT done_stamps)
    list(GET done_stamps -1 stamp)
    get_filename_component(prefix ${stamp} DIRECTORY)
    set(${prefix_var} ${prefix} PARENT_SCOPE)
    return()
  endif()

  set(work ${triplet_dir}/work-${package})
  file(REMOVE_RECURSE ${work})
  message(STATUS "Building ${package} for ${CORVANE_CROSS_TRIPLET} (once; cached in ${triplet_dir})")
  _corvane_fetch_debian_source(${package} ${work} source_dir)
  set(prefix ${triplet_dir}/${package}-${source_dir_VERSION})
  string(REPLACE ":" "_" prefix ${prefix})
  set(c_flags "-O2")
  if(CORVANE_WIN32_X86)
    string(APPEND c_flags " -msse2 -mfpmath=sse")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source_dir} -B ${work}/build -G Ninja
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
            -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_C_FLAGS=${c_flags}
            -DCMAKE_INSTALL_PREFIX=${prefix}
            ${ARGN}
    RESULT_VARIABLE rc OUTPUT_FILE ${work}/configure.log ERROR_FILE ${work}/configure.log)
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build -j 2
      RESULT_VARIABLE rc OUTPUT_FILE ${work}/build.log ERROR_FILE ${work}/build.log)
  endif()
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${work}/build
      RESULT_VARIABLE rc OUTPUT_FILE ${work}/install.log ERROR_FILE ${work}/install.log)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Building ${package} failed; see the logs in ${work}")
  endif()
  file(TOUCH ${prefix}/.complete)
  file(REMOVE_RECURSE ${work})
  set(${prefix_var} ${prefix} PARENT_SCOPE)
endfunction()

if(CMAKE_CROSSCOMPILING AND WIN32)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    set(CORVANE_CROSS_TRIPLET x86_64-w64-mingw32)
  else()
    set(CORVANE_CROSS_TRIPLET i686-w64-mingw32)
  endif()
  # The static zlib of Debian's mingw-w64 package (the import library next to
  # it would make the programs depend on zlib1.dll).
  set(ZLIB_INCLUDE_DIR /usr/${CORVANE_CROSS_TRIPLET}/include CACHE PATH "")
  set(ZLIB_LIBRARY /usr/${CORVANE_CROSS_TRIPLET}/lib/libz.a CACHE FILEPATH "")
  if(NOT EXISTS ${ZLIB_LIBRARY})
    message(FATAL_ERROR "${ZLIB_LIBRARY} is missing: install libz-mingw-w64-dev "
      "('bash scripts/install-deps.sh all')")
  endif()

  _corvane_cross_library(libjpeg-turbo jpeg_prefix
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
    # The C code paths only: the same decoder results without needing nasm.
    -DWITH_SIMD=OFF)
  _corvane_cross_library(libpng1.6 png_prefix
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DZLIB_INCLUDE_DIR=${ZLIB_INCLUDE_DIR} -DZLIB_LIBRARY=${ZLIB_LIBRARY})

  set(JPEG_INCLUDE_DIR ${jpeg_prefix}/include CACHE PATH "" FORCE)
  set(JPEG_LIBRARY ${jpeg_prefix}/lib/libjpeg.a CACHE FILEPATH "" FORCE)
  set(PNG_PNG_INCLUDE_DIR ${png_prefix}/include CACHE PATH "" FORCE)
  set(PNG_LIBRARY ${png_prefix}/lib/libpng16.a CACHE FILEPATH "" FORCE)
endif()

# corvane::jpeg: the JPEG library every target of ours links.
find_package(JPEG REQUIRED)
if(NOT TARGET corvane::jpeg)
  add_library(corvane::jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(corvane::jpeg INTERFACE JPEG::JPEG)
endif()
