# corvane_add_sdl_dialog_check(<name> <plugin> <check script>): a filter's
# dialog in a real window, natively through corvane and SDL2 on the display
# scripts/gui provides, driven and judged by the check script; test
# gui_<name>_sdl, its photographs in the caller's gui-sdl folder. The same
# dialogs through corvane.exe under Wine are in tests/windows/gui.
find_program(CORVANE_GUI_XVFB Xvfb)
find_program(CORVANE_GUI_XDOTOOL xdotool)
find_program(CORVANE_GUI_IMPORT import)
find_package(Python3 COMPONENTS Interpreter)

function(corvane_add_sdl_dialog_check name plugin script)
  if(NOT (TARGET ${plugin} AND TARGET corvane AND Python3_Interpreter_FOUND AND CORVANE_GUI_XVFB
          AND CORVANE_GUI_XDOTOOL AND CORVANE_GUI_IMPORT))
    return()
  endif()
  add_test(NAME gui_${name}_sdl
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/gui/with-display.sh
      ${Python3_EXECUTABLE} ${script}
      --harness ${PROJECT_SOURCE_DIR}/tests/windows/gui/window_test.py
      --work ${CMAKE_CURRENT_BINARY_DIR}/gui-sdl --program $<TARGET_FILE:corvane>
      --plugins $<TARGET_FILE_DIR:${plugin}> -- --timeout 120)
  set_tests_properties(gui_${name}_sdl PROPERTIES
    LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT "CORVANE_UI=sdl;CORVANE_UI_SCRIPT=")
endfunction()
