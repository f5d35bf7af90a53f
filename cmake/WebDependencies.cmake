# The libraries of the web build: WebAssembly builds of Debian's sources in the prefix
# scripts/web-prefix makes (ZARBIX_WEB_PREFIX). Found through the prefix's own pkg-config files and
# CMake packages only, never the host's.
set(ZARBIX_WEB_PREFIX "" CACHE PATH "The prefix scripts/web-prefix built (the libraries compiled to WebAssembly)")
if(NOT EXISTS "${ZARBIX_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "ZARBIX_WEB_PREFIX='${ZARBIX_WEB_PREFIX}' is not a finished prefix of scripts/web-prefix")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ZARBIX_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ZARBIX_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${ZARBIX_WEB_PREFIX}/lib/pkgconfig:${ZARBIX_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
# The prefix holds static libraries only; the linker (wasm-ld) needs no order among them, so each
# name the desktop build links stands for the prefix's library and what it was built with. (SDL's
# own CMake targets are not used: they ask for emscripten's SDL port, which Debian's emcc refuses.)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)
set(lib ${ZARBIX_WEB_PREFIX}/lib)
function(zarbix_web_library name)
  add_library(zarbix_web_${name} INTERFACE)
  target_include_directories(zarbix_web_${name} SYSTEM INTERFACE ${ZARBIX_WEB_PREFIX}/include ${ZARBIX_WEB_PREFIX}/include/SDL2)
  list(TRANSFORM ARGN PREPEND ${lib}/)
  target_link_libraries(zarbix_web_${name} INTERFACE ${ARGN})
  add_library(PkgConfig::${name} ALIAS zarbix_web_${name})
endfunction()
zarbix_web_library(SDL2 libSDL2.a)
zarbix_web_library(SDL2_IMAGE libSDL2_image.a libpng16.a libz.a)
zarbix_web_library(SDL2_TTF libSDL2_ttf.a libfreetype.a)
zarbix_web_library(LIBPNG libpng16.a libz.a)
zarbix_web_library(LIBMPG123 libmpg123.a)
zarbix_web_library(NETTLE libnettle.a)

# The program catches exceptions (a bad script line, a malformed asset, an unreadable save);
# emscripten leaves catching off unless asked. Its prebuilt C++ libraries have the JavaScript-based
# form only (no WebAssembly exception handling variant in Debian's frozen cache).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
