# The browser build's outputs in build-web/www: the page, the game (dorvela.js + .wasm + .data),
# the same game with the test hook (dorvela-test.*), and the simulator for Node.js (dorvela-node.js).

# Pictures and sounds come from the native generators: a native build of just those tools, next to
# this one, made on first configure and brought up to date on every build.
set(DORVELA_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
if(NOT EXISTS ${DORVELA_NATIVE_DIR}/CMakeCache.txt)
  # Built with the web build's compiler cache, if it has one.
  set(native_launchers)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(native_launchers -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                         -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=EMSDK --unset=EM_CONFIG
                          ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${DORVELA_NATIVE_DIR}
                          -DCMAKE_BUILD_TYPE=Release ${native_launchers}
                  RESULT_VARIABLE native_result OUTPUT_QUIET)
  if(NOT native_result EQUAL 0)
    message(FATAL_ERROR "cannot configure the native asset tools in ${DORVELA_NATIVE_DIR}")
  endif()
endif()
set(DORVELA_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(DORVELA_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(web_fonts /usr/share/fonts/truetype/dejavu)
# Debian's python3, whatever python3 is first on PATH: fontTools is its python3-fonttools.
find_program(DORVELA_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_target(native_assets
  COMMAND ${CMAKE_COMMAND} --build ${DORVELA_NATIVE_DIR} --target game_assets
  COMMAND ${DORVELA_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/pack_assets.py ${DORVELA_NATIVE_DIR}/assets
          ${DORVELA_WEB_ASSETS} ${DORVELA_WEB_FONTS} ${web_fonts}
          ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/content
  COMMENT "Generating pictures and sounds with the native tools")

set(DORVELA_WWW ${CMAKE_BINARY_DIR}/www)
# The fonts keep the path the game looks for them under on Debian.
# SHELL: keeps CMake from folding the repeated option into one.
set(DORVELA_WEB_FILES
  "${PROJECT_SOURCE_DIR}/content@/content"
  "${DORVELA_WEB_ASSETS}@/assets"
  "${DORVELA_WEB_FONTS}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "${DORVELA_WEB_FONTS}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
set(DORVELA_WEB_DATA)
set(DORVELA_NODE_DATA)
foreach(entry ${DORVELA_WEB_FILES})
  list(APPEND DORVELA_WEB_DATA "SHELL:--preload-file ${entry}")
  # The simulator carries its files inside itself, so it runs from any folder.
  list(APPEND DORVELA_NODE_DATA "SHELL:--embed-file ${entry}")
endforeach()

# The link's optimisation (emscripten runs binaryen's wasm-opt at this level); the sources compile
# at the Release level, -O3.
set(DORVELA_WEB_LINK_OPT -O2 CACHE STRING "Optimisation of the browser build's link step")
set(web_common_link ${DORVELA_WEB_LINK_OPT} -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
    -sEXIT_RUNTIME=0 -sEXPORTED_FUNCTIONS=[_main,_malloc,_free])

# `name` is the output file's stem; further arguments are extra sources.
function(dorvela_web_executable target name)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/app/main.cpp ${ARGN})
  target_compile_options(${target} PRIVATE ${DORVELA_WARNINGS})
  target_link_libraries(${target} PRIVATE app)
  add_dependencies(${target} native_assets)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${DORVELA_WWW})
endfunction()

set(web_page_link ${web_common_link} ${DORVELA_WEB_DATA} -sENVIRONMENT=web -sMAX_WEBGL_VERSION=2
    -sMIN_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall,UTF8ToString]
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tools/web/storage.js"
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/tools/web/webgl_library.js")

dorvela_web_executable(dorvela dorvela ${PROJECT_SOURCE_DIR}/app/web/page_bridge.cpp)
target_link_options(dorvela PRIVATE ${web_page_link})

# The browser tests read the screen in view, the distance and the coins through this build's hook.
dorvela_web_executable(dorvela_test dorvela-test ${PROJECT_SOURCE_DIR}/app/web/test_hook.cpp
  ${PROJECT_SOURCE_DIR}/app/web/page_bridge.cpp)
target_link_options(dorvela_test PRIVATE ${web_page_link}
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_dorvela_test_state,_dorvela_test_where,_dorvela_test_leave_fuel,_dorvela_test_draw_calls])

# The simulator under Node.js, for comparing its speed against the native one.
dorvela_web_executable(dorvela_node dorvela-node)
target_link_options(dorvela_node PRIVATE ${web_common_link} ${DORVELA_NODE_DATA} -sENVIRONMENT=node)

foreach(page index.html icon.svg serve.py phone.js manifest.webmanifest)
  configure_file(${PROJECT_SOURCE_DIR}/tools/web/${page} ${DORVELA_WWW}/${page} COPYONLY)
endforeach()

# The home-screen icons (drawn by artgen) and the service worker stamped with this build's id,
# after both page builds are linked; then the gzip and brotli copies the server sends.
add_custom_target(web_offline ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DORVELA_WWW}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DORVELA_NATIVE_DIR}/assets/app ${DORVELA_WWW}/icons
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/web/stamp_build.py ${DORVELA_WWW} ${PROJECT_SOURCE_DIR}/tools/web/sw.js
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/web/precompress.py ${DORVELA_WWW}
  COMMENT "Stamping the offline set and compressing the page's files")
add_dependencies(web_offline dorvela dorvela_test)
