# Libraries of the browser build: the static web sysroot that tools/web/build-deps.sh fills
# from Debian's sources (build-web/deps), plus emscripten's own OpenAL on Web Audio.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DORVELA_WEB needs emscripten: emcmake cmake -S . -B build-web -DDORVELA_WEB=ON")
endif()
set(DORVELA_WEB_SYSROOT ${CMAKE_BINARY_DIR}/deps CACHE PATH "Static web libraries (tools/web/build-deps.sh)")
if(NOT EXISTS ${DORVELA_WEB_SYSROOT}/lib/libSDL2.a)
  message(FATAL_ERROR "No web libraries in ${DORVELA_WEB_SYSROOT}: run tools/web/build-deps.sh ${CMAKE_BINARY_DIR}")
endif()

# The game throws and catches (one faulty component never takes the game down). WebAssembly's own
# exceptions: emscripten's JavaScript ones route every call that may throw through a JavaScript
# trampoline, which cost the simulator a fifth of its speed here (bench/web_sim_ratio.sh).
set(DORVELA_WEB_EXCEPTIONS -fwasm-exceptions CACHE STRING "How the browser build throws: -fwasm-exceptions or -fexceptions (JavaScript)")
add_compile_options(${DORVELA_WEB_EXCEPTIONS})
add_link_options(${DORVELA_WEB_EXCEPTIONS})
# Bridges for what this toolchain's libc++ lacks; never seen by the desktop build.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/tools/web/include)
# Routines use the standard names through that bridge; clang 14 still warns about where it found them.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE ${DORVELA_WEB_SYSROOT}/include
                           ${DORVELA_WEB_SYSROOT}/include/SDL2)
foreach(library SDL2_ttf freetype SDL2_image SDL2 box2d sqlite3 z)
  target_link_libraries(web_libraries INTERFACE ${DORVELA_WEB_SYSROOT}/lib/lib${library}.a)
endforeach()
target_link_libraries(web_libraries INTERFACE -lopenal -lidbfs.js)

set(DORVELA_PLATFORM_LIBRARIES web_libraries)
# libcurl's client stays on the desktop; the browser's fetch takes its place.
set(DORVELA_SOURCE_EXCLUDE "/platform/(net/http_client|net/curl_library|store/durable_sync|core/main_loop)\\.cpp$")
