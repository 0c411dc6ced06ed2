# The Linux desktop's own tests of the real program: on an X server of its
# own, on the accessibility bus with Orca, natively on Wayland, and without
# any display. Included by shell/tests/CMakeLists.txt by the platform's name.
# The real program under Xvfb. Needs Xlib for the close request it sends.
find_package(X11)
if(X11_FOUND)
  add_executable(x_close e2e/x_close.cpp)
  target_link_libraries(x_close PRIVATE X11::X11)
  varnokt_warnings(x_close)
  add_test(NAME varnokt_e2e
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:varnokt>
                   $<TARGET_FILE:x_close>)
  set_tests_properties(varnokt_e2e PROPERTIES TIMEOUT 120 ENVIRONMENT ${facts})
  varnokt_test_labels(end-to-end varnokt_e2e)
  # The same under a window manager, where the frame and the close box are its.
  find_program(OPENBOX openbox)
  if(OPENBOX)
    add_test(NAME varnokt_e2e_wm
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:varnokt>
                     $<TARGET_FILE:x_close> --wm ${OPENBOX})
    set_tests_properties(varnokt_e2e_wm PROPERTIES TIMEOUT 120 ENVIRONMENT ${facts})
    # At twice the scale, as on a HiDPI screen.
    add_test(NAME varnokt_e2e_2x
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_e2e.sh $<TARGET_FILE:varnokt>
                     $<TARGET_FILE:x_close> --wm ${OPENBOX} --scale 2)
    set_tests_properties(varnokt_e2e_2x PROPERTIES TIMEOUT 120 ENVIRONMENT ${facts})
    varnokt_test_labels(end-to-end varnokt_e2e_wm varnokt_e2e_2x)
  endif()
  varnokt_optional_tool(openbox "${OPENBOX}" varnokt_e2e_wm varnokt_e2e_2x)
else()
  message(WARNING "Xlib not found: the end-to-end test is left out")
endif()

# The real program on the accessibility bus: an AT-SPI client, closing the
# game at the end where the close request can be sent, and Orca (left out
# under the sanitizers: its timings are a player's, not a slowed program's).
# AT-SPI is the Linux desktops' accessibility bus.
find_program(VARNOKT_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(VARNOKT_SYSTEM_PYTHON)
  add_test(NAME varnokt_atspi
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run_a11y.sh $<TARGET_FILE:varnokt> ${VARNOKT_SYSTEM_PYTHON}
                   $<$<TARGET_EXISTS:x_close>:--close> $<$<TARGET_EXISTS:x_close>:$<TARGET_FILE:x_close>>)
  add_test(NAME varnokt_orca
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run_a11y.sh $<TARGET_FILE:varnokt> ${VARNOKT_SYSTEM_PYTHON}
                   --orca)
  # Orca with speech on, into a speech server of the test's own: what it
  # says when a caption changes under the focus.
  add_test(NAME varnokt_orca_speech
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run_a11y.sh $<TARGET_FILE:varnokt> ${VARNOKT_SYSTEM_PYTHON}
                   --orca-speech)
  set_tests_properties(varnokt_atspi varnokt_orca varnokt_orca_speech PROPERTIES TIMEOUT 180 ENVIRONMENT ${facts})
  set_tests_properties(varnokt_orca varnokt_orca_speech PROPERTIES SKIP_RETURN_CODE 77 LABELS no-sanitize)
  # One Orca at a time: the two take turns.
  set_tests_properties(varnokt_orca varnokt_orca_speech PROPERTIES RESOURCE_LOCK orca)
  varnokt_test_labels(reader varnokt_atspi varnokt_orca varnokt_orca_speech)
  # Without it the tests are kept, and skip.
  find_program(VARNOKT_ORCA orca)
  varnokt_optional_tool(Orca "${VARNOKT_ORCA}" varnokt_orca varnokt_orca_speech)
else()
  message(WARNING "No /usr/bin/python3: the accessibility tests are left out")
endif()

# Natively on Wayland, under a headless Weston the test starts itself.
find_program(WESTON weston)
find_program(WESTON_SCREENSHOOTER weston-screenshooter)
if(WESTON AND WESTON_SCREENSHOOTER)
  add_test(NAME varnokt_wayland
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_wayland.sh $<TARGET_FILE:varnokt>)
  set_tests_properties(varnokt_wayland PROPERTIES TIMEOUT 120 ENVIRONMENT ${facts})
  varnokt_test_labels(end-to-end varnokt_wayland)
else()
  message(WARNING "weston not found: the Wayland end-to-end test is left out")
endif()
varnokt_optional_tool(weston "${WESTON}" varnokt_wayland)

# Windows always has a desktop to open the window on.
add_test(NAME varnokt_no_display
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/no_display.sh $<TARGET_FILE:varnokt>)
set_tests_properties(varnokt_no_display PROPERTIES TIMEOUT 60)
varnokt_test_labels(end-to-end varnokt_no_display)
