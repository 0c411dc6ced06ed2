# The game's icon at every size a platform wants, all from the one 16x16
# artwork (data/varnokt.xpm) through one tool (packaging/icon), pixel for
# pixel. A cross build cannot run its own programs, so there the tool is
# built for this machine as a project of its own, against its Qt.
set(VARNOKT_ICON_ART ${PROJECT_SOURCE_DIR}/data/varnokt.xpm)
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(host_tools ${PROJECT_BINARY_DIR}/host-tools)
  set(VARNOKT_ICON_TOOL ${host_tools}/varnokt_icon_tool)
  ExternalProject_Add(varnokt_host_icon_tool
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging/icon
    BINARY_DIR ${host_tools}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    # The build checks the tool's source each time; nothing is installed.
    BUILD_ALWAYS ON
    # Built only for a build that writes an icon.
    EXCLUDE_FROM_ALL ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${VARNOKT_ICON_TOOL})
  set(VARNOKT_ICON_TOOL_DEPENDS varnokt_host_icon_tool ${VARNOKT_ICON_TOOL})
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/icon ${PROJECT_BINARY_DIR}/packaging/icon)
  set(VARNOKT_ICON_TOOL $<TARGET_FILE:varnokt_icon_tool>)
  set(VARNOKT_ICON_TOOL_DEPENDS varnokt_icon_tool)
endif()

# varnokt_icon(OUT SIZE... [--opaque | --maskable]): a build rule for OUT, the
# icon at SIZE as a PNG (padded on its frame's colour, as the tool says, if
# asked), or at every SIZE given in one Windows .ico (OUT ending in .ico). Its
# folder is made; list OUT among a target's sources or DEPENDS to have it made.
function(varnokt_icon out)
  get_filename_component(dir ${out} DIRECTORY)
  list(JOIN ARGN ", " sizes)
  get_filename_component(name ${out} NAME)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VARNOKT_ICON_TOOL} ${VARNOKT_ICON_ART} ${out} ${ARGN}
    DEPENDS ${VARNOKT_ICON_TOOL_DEPENDS} ${VARNOKT_ICON_ART}
    COMMENT "Icon ${name} (${sizes} px)" VERBATIM)
endfunction()
