# What the native build finds on the system, made available to Emscripten, whose sysroot has none
# of it. The header-only libraries come from Debian's own packages through a folder holding just
# them (adding /usr/include itself would mix the host's C library into the browser build).
set(debian_include "/usr/include")
foreach(header nlohmann/json.hpp tweeny/easing.h)
  if(NOT EXISTS "${debian_include}/${header}")
    message(FATAL_ERROR "${debian_include}/${header} is missing: scripts/deps.sh installs it")
  endif()
endforeach()
set(web_include "${PROJECT_BINARY_DIR}/debian-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(library nlohmann tweeny)
  file(CREATE_LINK "${debian_include}/${library}" "${web_include}/${library}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_include}")
set(TWEENY_INCLUDE_DIR "${web_include}")

# Debian's libmd is a native library; the browser build gets the same three calls from
# web/libmd/.
add_library(brisvan_web_libmd STATIC "${PROJECT_SOURCE_DIR}/web/libmd/md5.cpp")
target_include_directories(brisvan_web_libmd SYSTEM PUBLIC "${PROJECT_SOURCE_DIR}/web/libmd")
add_library(PkgConfig::LIBMD ALIAS brisvan_web_libmd)

# Coroutines come from <experimental/coroutine> here (engine/core/Coroutine.h); clang 14 warns
# that it will drop them, which is no news to this build.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches exceptions (a damaged document is refused, not fatal), so they must work here:
# WebAssembly's own exception handling, smaller and faster than the JavaScript emulation.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
