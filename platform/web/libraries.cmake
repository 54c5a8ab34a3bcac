# The browser build's libraries: static WebAssembly builds in SHIFTBOT_WEB_PREFIX, which
# scripts/web-libraries makes. Their pkg-config files and CMake packages are found there alone;
# the system's own headers and libraries never go on the web compiler's path.
if(NOT SHIFTBOT_WEB_PREFIX OR NOT EXISTS ${SHIFTBOT_WEB_PREFIX}/lib/pkgconfig)
  message(FATAL_ERROR "SHIFTBOT_WEB_PREFIX must name the folder scripts/web-libraries built")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${SHIFTBOT_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
list(PREPEND CMAKE_FIND_ROOT_PATH ${SHIFTBOT_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${SHIFTBOT_WEB_PREFIX})
# Header-only libraries (tweeny) are found by their folder, as under /usr/include on the desktop.
include_directories(SYSTEM ${SHIFTBOT_WEB_PREFIX}/include)
# The C++ library's coroutines are its std::experimental ones (a <coroutine> in the prefix names
# them), which this compiler warns of at every routine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
