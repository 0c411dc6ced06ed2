# Installs one npm package at one exact version into a folder of its own,
# unless that version is there already:
#   cmake -DNPM=npm -DPREFIX=folder -DPACKAGE=name -DVERSION=x.y.z -P npm_package.cmake
set(manifest ${PREFIX}/node_modules/${PACKAGE}/package.json)
if(EXISTS ${manifest})
  file(READ ${manifest} json)
  string(JSON installed ERROR_VARIABLE none GET "${json}" version)
  if(installed STREQUAL VERSION)
    return()
  endif()
endif()
execute_process(COMMAND ${NPM} install --no-save --no-audit --no-fund --loglevel=error --prefix ${PREFIX}
                        ${PACKAGE}@${VERSION}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "npm could not install ${PACKAGE}@${VERSION} into ${PREFIX}")
endif()
