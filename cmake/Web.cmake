# SPDX-License-Identifier: MIT
# The browser build (emcmake): the libraries scripts/web.sh built for WebAssembly stand in
# for the desktop's Debian packages under the same target names, so the rest of the build
# reads the same on both. Header-only libraries come from their Debian packages as they are.

set(GAME_WEB_PREFIX "" CACHE PATH "Folder of the web builds of SDL2, SDL2_mixer, SDL2_ttf, freetype and Bullet")
if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GAME_WEB_PREFIX must name the web libraries built by scripts/web.sh")
endif()
set(WEB_LIB "${GAME_WEB_PREFIX}/lib")

# Only the header folders the game uses: all of /usr/include would bring the desktop's libc.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${WEB_HEADERS}")
foreach(dir glm nlohmann fmt spdlog CLI tweeny stb)
  if(NOT EXISTS "${WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()

function(web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}" INTERFACE_LINK_LIBRARIES "${L_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}" INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

web_library(PkgConfig::SDL2 INCLUDES "${GAME_WEB_PREFIX}/include/SDL2" LIBS "${WEB_LIB}/libSDL2.a")
web_library(PkgConfig::SDL2_TTF INCLUDES "${GAME_WEB_PREFIX}/include/SDL2"
  LIBS "${WEB_LIB}/libSDL2_ttf.a;${WEB_LIB}/libfreetype.a;PkgConfig::SDL2")
web_library(PkgConfig::SDL2_MIXER INCLUDES "${GAME_WEB_PREFIX}/include/SDL2"
  LIBS "${WEB_LIB}/libSDL2_mixer.a;PkgConfig::SDL2")
# WebGL 2 is GLES 3.0; the browser hands out the entry points, nothing loads them.
web_library(PkgConfig::EPOXY OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
web_library(PkgConfig::BULLET INCLUDES "${GAME_WEB_PREFIX}/include/bullet"
  LIBS "${WEB_LIB}/libBulletDynamics.a;${WEB_LIB}/libBulletCollision.a;${WEB_LIB}/libLinearMath.a")
web_library(nlohmann_json::nlohmann_json INCLUDES "${WEB_HEADERS}")
web_library(spdlog::spdlog INCLUDES "${WEB_HEADERS}" DEFINES "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
# The statistics client posts through the browser's fetch; MD5 has its own digest.
web_library(CURL::libcurl OPTIONS "-sFETCH=1")
web_library(OpenSSL::Crypto)
# One thread: a browser gives shared memory only to pages served with isolation headers.
web_library(Threads::Threads)
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/src/platform/web/StbLibrary.c")
target_include_directories(stb SYSTEM PUBLIC "${WEB_HEADERS}/stb")

# GCC's -Wshadow=local has no match in clang; the desktop build keeps that check.
list(REMOVE_ITEM GAME_WARNINGS -Wshadow=local)
# Declaring a struct as a class elsewhere only matters to another platform's linker.
list(APPEND GAME_WARNINGS -Wno-mismatched-tags)
# GCC has no unused-private-field check; a field one platform's code leaves unused is fine.
list(APPEND GAME_WARNINGS -Wno-unused-private-field)

# The standard library of this emscripten still keeps coroutines under experimental/.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Routines hand over to each other by tail calls, which WebAssembly has as a feature.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")

# game_web_page(TARGET): links TARGET as the page's game.js/game.wasm, with the assets as a
# preloaded data file and the portrait page around the canvas.
function(game_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(page "${CMAKE_SOURCE_DIR}/src/platform/web/page")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sMODULARIZE=0 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,callMain -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--exclude-file=${CMAKE_SOURCE_DIR}/assets/*README*"
    "--pre-js=${page}/pre.js")
  # The data file is made at link time: a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/pre.js" ${assets})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}/index.html" "${page}/page.js" "${page}/page.css"
            "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()

# The linker of emscripten takes whole archives as the desktop's does.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
