# The game as a web page: shiftbot.js and shiftbot.wasm, the content packed beside them in
# shiftbot.data, and the page (index.html) that starts it, in ${CMAKE_BINARY_DIR}/web.
set(SHIFTBOT_WEB_OUT ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${SHIFTBOT_WEB_OUT})
set_target_properties(shiftbot PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SHIFTBOT_WEB_OUT})
# CMake would quote the dollar signs of these names on the command line; the linker reads them
# from a file.
file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
# The interface's fonts go in at the paths the desktop reads them from.
set(SHIFTBOT_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(SHIFTBOT_WEB_BOLD_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE SHIFTBOT_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
target_link_options(shiftbot PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  # The frame loop waits for the browser's next frame; only main's direct calls down to that wait
  # are rewritten for it.
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,callMain
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${SHIFTBOT_WEB_FONT}@${SHIFTBOT_WEB_FONT}"
  "SHELL:--preload-file ${SHIFTBOT_WEB_BOLD_FONT}@${SHIFTBOT_WEB_BOLD_FONT}")
set_property(TARGET shiftbot APPEND PROPERTY LINK_DEPENDS ${SHIFTBOT_WEB_CONTENT})
configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${SHIFTBOT_WEB_OUT}/index.html COPYONLY)
