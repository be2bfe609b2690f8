# Compiler settings every target of ours gets. The engines' results are fixed to
# the bit, so floating-point contraction and fast-math are off everywhere and the
# 32-bit Windows build computes doubles in SSE2 rather than x87 precision.
add_library(corvane_flags INTERFACE)
target_compile_options(corvane_flags INTERFACE
  -Wall -Wextra
  -ffp-contract=off
  -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86" OR CORVANE_WIN32_X86)
  target_compile_options(corvane_flags INTERFACE -msse2 -mfpmath=sse)
endif()
if(WIN32)
  # Plug-ins and programs depend on system DLLs only.
  target_link_options(corvane_flags INTERFACE -static -static-libgcc -static-libstdc++)
  target_compile_definitions(corvane_flags INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX UNICODE=0)
  # Everything runs on the host's one thread. Guarded statics would make the
  # runtime create a lock that is never released when the host unloads the
  # plug-in: one handle lost per run.
  target_compile_options(corvane_flags INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>)
endif()

# corvane_apply_flags(target...): attach the project flags to our own targets.
function(corvane_apply_flags)
  foreach(t ${ARGN})
    target_link_libraries(${t} PRIVATE corvane_flags)
  endforeach()
endfunction()
