# The Windows build's own settings of the shell's tests, which run under Wine;
# its end-to-end and reader runs are packaging/windows'. Included by
# shell/tests/CMakeLists.txt by the platform's name.
# Under Wine, on the offscreen platform the monkey mostly waits (it was
# still running after six minutes, at 2 % CPU); on the windows platform, on
# the X server the Windows build's tests run on, its 5000 actions take 3.5.
set_tests_properties(monkey_test PROPERTIES ENVIRONMENT QTEST_FUNCTION_TIMEOUT=600000 TIMEOUT 700)

# Under Wine the offscreen platform reads its fonts from one folder: the
# faces measured here are gathered in one, as links to Debian's files.
set(fit_fonts ${CMAKE_CURRENT_BINARY_DIR}/fit_fonts)
file(MAKE_DIRECTORY ${fit_fonts})
foreach(font truetype/dejavu/DejaVuSans.ttf truetype/noto/NotoSans-Regular.ttf
             opentype/cantarell/Cantarell-Regular.otf
             truetype/liberation2/LiberationSans-Regular.ttf)
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK /usr/share/fonts/${font} ${fit_fonts}/${name} SYMBOLIC)
endforeach()
list(APPEND fit_env QT_QPA_FONTDIR=Z:${fit_fonts})
