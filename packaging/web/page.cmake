# Writes the page with the size of the program it downloads:
#   cmake -DIN=index.html.in -DOUT=index.html -DWASM=varnokt.wasm -DPROJECT_VERSION=x -P page.cmake
file(SIZE ${WASM} WASM_BYTES)
configure_file(${IN} ${OUT} @ONLY)
