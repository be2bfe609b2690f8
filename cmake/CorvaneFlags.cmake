# Compiler settings every target of ours gets. The engines' results are fixed to
# the bit, so floating-point contraction and fast-math are off everywhere and the
# 32-bit Windows build computes doubles in SSE2 rather than x87 precision.
add_library(corvane_flags INTERFACE)
target_compile_options(corvane_flags INTERFACE
  -Wall -Wextra
  -ffp-contract=off
  -fno-fast-math
  # The AVX2 rows pass 256-bit vectors between inline functions, all inlined
  # into code built for AVX2: no call ever crosses the calling conventions
  # this warns about.
  -Wno-psabi)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86" OR CORVANE_WIN32_X86)
  target_compile_options(corvane_flags INTERFACE -msse2 -mfpmath=sse)
endif()
if(WIN32)
  # Plug-ins and programs depend on system DLLs only. Win32 calls name their
  # ANSI forms explicitly, so UNICODE stays undefined.
  target_link_options(corvane_flags INTERFACE -static -static-libgcc -static-libstdc++)
  target_compile_definitions(corvane_flags INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX)
  # Everything runs on one thread (a plug-in on its host's). The runtime's
  # guards of function-local statics create a lock that nothing releases when
  # a host unloads the plug-in; plug-ins and programs get lock-free guards.
  target_sources(corvane_flags INTERFACE
    $<$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:${CMAKE_CURRENT_LIST_DIR}/runtime/single_thread_statics.cpp>)
endif()

# corvane_apply_flags(target...): attach the project flags to our own targets.
function(corvane_apply_flags)
  foreach(t ${ARGN})
    target_link_libraries(${t} PRIVATE corvane_flags)
  endforeach()
endfunction()
