# Writes the page, its service worker and manifest, with the contract, the
# style and the script inlined, titled as the program titles its window (the
# title in the facts the program writes), into a folder that already holds
# the program and the icons:
#   cmake -DSRC=shell/web -DSTAGE=folder -DFACTS=facts.sh -DPROJECT_VERSION=x -P page.cmake
# The page's version is a digest of what it is made of; the worker keeps the
# digest of each file it caches.
file(STRINGS ${FACTS} TITLE REGEX "^title=")
string(REGEX REPLACE "^title='(.*)'$" "\\1" TITLE "${TITLE}")
string(REPLACE "'\\''" "'" TITLE "${TITLE}")
if(TITLE STREQUAL "")
  message(FATAL_ERROR "${FACTS} holds no title")
endif()
string(REPLACE "&" "&amp;" TITLE "${TITLE}")
string(REPLACE "<" "&lt;" TITLE "${TITLE}")
# What the game is, for search engines and the page's own line.
set(DESCRIPTION "Маленькая игра о том, как стать вебмастером: нажимайте кнопки, следите в журнале за здоровьем, настроем и деньгами и доведите дело до своего сайта.")
file(READ ${SRC}/contract.json CONTRACT)
string(STRIP "${CONTRACT}" CONTRACT)
# Each element's id as the contract has it, as @ID_<name>@ in the page and
# its style.
string(JSON n LENGTH "${CONTRACT}" elements)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${CONTRACT}" elements ${i})
  string(JSON ID_${name} GET "${CONTRACT}" elements ${name})
endforeach()
file(READ ${SRC}/page.css PAGE_CSS)
file(READ ${SRC}/index.html.in html)
string(REGEX MATCHALL "@ID_[a-z_]+@" used "${PAGE_CSS}${html}")
foreach(id ${used})
  string(REGEX REPLACE "@(.*)@" "\\1" id ${id})
  if(NOT DEFINED ${id})
    message(FATAL_ERROR "the page names an element the contract does not: ${id}")
  endif()
endforeach()
string(CONFIGURE "${PAGE_CSS}" PAGE_CSS @ONLY)
file(READ ${SRC}/page.js PAGE_JS)
# The journal's module before the page that makes it.
file(READ ${SRC}/journal.js JOURNAL_JS)
string(PREPEND PAGE_JS "${JOURNAL_JS}")

set(made_of "${PROJECT_VERSION}")
foreach(part ${STAGE}/varnokt.js ${STAGE}/varnokt-wasm.js ${SRC}/contract.json ${SRC}/page.css ${SRC}/page.js ${SRC}/journal.js
             ${SRC}/index.html.in ${SRC}/manifest.webmanifest.in)
  file(SHA256 ${part} sum)
  string(APPEND made_of " ${sum}")
endforeach()
string(SHA256 BUILD "${made_of}")
string(SUBSTRING ${BUILD} 0 16 BUILD)

configure_file(${SRC}/index.html.in ${STAGE}/index.html @ONLY)
configure_file(${SRC}/manifest.webmanifest.in ${STAGE}/manifest.webmanifest @ONLY)

# What the worker keeps: the page under both its names and the program, all
# of them needed offline; the manifest and the icons when the browser has
# fetched them.
set(files "")
foreach(entry "./ index.html:index.html" "varnokt.js?v=${BUILD}:varnokt.js" "varnokt-wasm.js?v=${BUILD}:varnokt-wasm.js")
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 urls)
  list(GET entry 1 file)
  file(SHA256 ${STAGE}/${file} sum)
  string(REPLACE " " "\", \"" urls "${urls}")
  string(APPEND files "${sep}\n    { \"urls\": [\"${urls}\"], \"sha256\": \"${sum}\" }")
  set(sep ",")
endforeach()
file(GLOB icons RELATIVE ${STAGE} ${STAGE}/*.png)
list(SORT icons)
set(optional "")
set(sep "")
foreach(file manifest.webmanifest ${icons})
  file(SHA256 ${STAGE}/${file} sum)
  string(APPEND optional "${sep}\n    \"${file}\": \"${sum}\"")
  set(sep ",")
endforeach()
set(SW_BUILD "{\n  \"version\": \"${BUILD}\",\n  \"files\": [${files}\n  ],\n  \"optional\": {${optional}\n  }\n}")
configure_file(${SRC}/sw.js.in ${STAGE}/sw.js @ONLY)
