# Writes the page, its service worker and manifest, with the contract, the
# style and the script inlined:
#   cmake -DSRC=shell/web -DSTAGE=folder -DTITLE=... -DPROJECT_VERSION=x -P page.cmake
file(READ ${SRC}/contract.json CONTRACT)
string(STRIP "${CONTRACT}" CONTRACT)
file(READ ${SRC}/page.css PAGE_CSS)
file(READ ${SRC}/page.js PAGE_JS)
configure_file(${SRC}/index.html.in ${STAGE}/index.html @ONLY)
configure_file(${SRC}/sw.js.in ${STAGE}/sw.js @ONLY)
configure_file(${SRC}/manifest.webmanifest.in ${STAGE}/manifest.webmanifest @ONLY)
