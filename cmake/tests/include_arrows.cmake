# The folders depend one way: app -> shell -> game -> journal -> seam. A file
# (its tests included) may include its own folder and those below it, never
# one above. Inside shell/, the parts every front end shares (queue/,
# narration/, middle/) include neither front end, and the two front ends (the
# desktop's files, web/) never include each other.
cmake_minimum_required(VERSION 3.22)
set(order seam journal game shell app)
set(shared queue narration middle)

# The part of shell/ a path below it belongs to: a shared part, web, or the desktop.
function(shell_part path out)
  string(REGEX MATCH "^([a-z_]+)/" dir "${path}")
  string(REGEX REPLACE "/$" "" dir "${dir}")
  if(dir IN_LIST shared OR dir STREQUAL "web")
    set(${out} ${dir} PARENT_SCOPE)
  else()
    set(${out} desktop PARENT_SCOPE)
  endif()
endfunction()

set(wrong "")
foreach(folder IN LISTS order)
  list(FIND order ${folder} rank)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
      list(FIND order ${target} target_rank)
      if(target_rank GREATER rank)
        string(APPEND wrong "  ${name}: ${line}\n")
      elseif(folder STREQUAL "shell" AND target STREQUAL "shell")
        string(REGEX REPLACE "^shell/" "" from "${name}")
        string(REGEX REPLACE "^#include \"shell/([^\"]*)\".*" "\\1" to "${line}")
        shell_part("${from}" from_part)
        shell_part("${to}" to_part)
        if(NOT to_part IN_LIST shared AND NOT to_part STREQUAL from_part)
          string(APPEND wrong "  ${name}: ${line} (shell/${from_part} may not include shell/${to_part})\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "includes against the arrows app -> shell -> game -> journal -> seam, "
                      "or between shell's front ends:\n${wrong}")
endif()
