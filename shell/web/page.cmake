# Writes the page, its service worker and manifest, with the contract, the
# style and the script inlined, titled as the program titles its window (the
# title in the facts the program writes):
#   cmake -DSRC=shell/web -DSTAGE=folder -DFACTS=facts.sh -DPROJECT_VERSION=x -P page.cmake
file(STRINGS ${FACTS} TITLE REGEX "^title=")
string(REGEX REPLACE "^title='(.*)'$" "\\1" TITLE "${TITLE}")
string(REPLACE "'\\''" "'" TITLE "${TITLE}")
if(TITLE STREQUAL "")
  message(FATAL_ERROR "${FACTS} holds no title")
endif()
string(REPLACE "&" "&amp;" TITLE "${TITLE}")
string(REPLACE "<" "&lt;" TITLE "${TITLE}")
file(READ ${SRC}/contract.json CONTRACT)
string(STRIP "${CONTRACT}" CONTRACT)
file(READ ${SRC}/page.css PAGE_CSS)
file(READ ${SRC}/page.js PAGE_JS)
# The journal's module before the page that makes it.
file(READ ${SRC}/journal.js JOURNAL_JS)
string(PREPEND PAGE_JS "${JOURNAL_JS}")
configure_file(${SRC}/index.html.in ${STAGE}/index.html @ONLY)
configure_file(${SRC}/sw.js.in ${STAGE}/sw.js @ONLY)
configure_file(${SRC}/manifest.webmanifest.in ${STAGE}/manifest.webmanifest @ONLY)
