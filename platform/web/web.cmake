# The browser edition, built with emscripten (scripts/build-web.sh runs it):
# the game with the browser host, as brax.js and brax.wasm beside our own page.
# Compiled: the emulated PC, the game, the narrator, the script language
# (which reads a saved game back and names the page's keys), the recorder and
# replay of app/recording, platform/script's poll rule, platform/web and
# app/web_main.cpp; the window and script hosts (SDL, libpng, JSON) are not
# needed in the browser.

# ProgramEnded is thrown through the game, so every object needs exceptions.
# Link-time optimisation lets the optimiser see the whole program at once,
# which takes about a fifth off the gzipped wasm. Whole-program vtables mark
# every virtual call with its class, which asyncify_waits.py reads (below).
target_compile_options(brax_platform PUBLIC -fexceptions -flto -fwhole-program-vtables)

file(GLOB BRAX_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/*.cpp)
# The probe has a main of its own; the reader of decimal numbers belongs to
# the script language (CMakeLists.txt).
list(FILTER BRAX_WEB_SOURCES EXCLUDE REGEX ".*/(probe_main|nearest_double)\\.cpp$")
add_library(brax_web_host STATIC ${BRAX_WEB_SOURCES})
# The page is built for size (scripts/build-web.sh); the frame's pixels,
# redrawn at every step of the title's flashing colours, are built for speed.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/platform/web/rgba_frame.cpp PROPERTIES COMPILE_OPTIONS -O2)
# The page names its keys; the script language's table says what they are.
target_link_libraries(brax_web_host PUBLIC brax_platform brax_script_language)

set(BRAX_WEB_LINK_OPTIONS
  -fexceptions
  -flto
  -fwhole-program-vtables
  # Every wait of the program yields to the browser; the unwound stack of a
  # deep wait (a key read inside a dialog inside a turn) fits easily in 64 KiB.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH=1
  -sINCOMING_MODULE_JS_API=[canvas,print,printErr,onAbort]
  # The smaller allocator (about 3 KB less gzipped): the program allocates
  # little and seldom.
  -sMALLOC=emmalloc
  # Glue for the browsers of today only: TextDecoder always there, no errno
  # for the page's calls, no eval.
  -sTEXTDECODER=2
  -sSUPPORT_ERRNO=0
  -sDYNAMIC_EXECUTION=0
  # 64-bit integers cross to the page as BigInt, without emscripten's split halves.
  -sWASM_BIGINT
)

# Asyncify instruments only the functions that can be on the stack while the
# program waits (about 40 of them): asyncify_waits.py finds them in the
# program's bitcode before it is linked, where a call inside a try and a
# virtual call can still be followed, and the link reads its list. Left to
# itself asyncify must take every such call as a possible wait and
# instruments most of the program, a third of the wasm.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND em-config LLVM_ROOT OUTPUT_VARIABLE BRAX_LLVM_BIN OUTPUT_STRIP_TRAILING_WHITESPACE)
set(BRAX_ASYNCIFY_WAITS ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/asyncify_waits.py)

# Every static library a target links, directly or through another.
function(brax_linked_libraries target out)
  set(found)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libraries ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(libraries ${current} LINK_LIBRARIES)
    endif()
    foreach(library IN LISTS libraries)
      if(TARGET ${library} AND NOT library IN_LIST found)
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
          list(APPEND found ${library})
        endif()
        list(APPEND pending ${library})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(brax_asyncify_only target)
  brax_linked_libraries(${target} libraries)
  set(archives)
  foreach(library IN LISTS libraries)
    list(APPEND archives $<TARGET_FILE:${library}>)
  endforeach()
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_asyncify_only.txt)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -E env BRAX_LLVM_BIN=${BRAX_LLVM_BIN}
      ${Python3_EXECUTABLE} ${BRAX_ASYNCIFY_WAITS} ${list} "$<TARGET_OBJECTS:${target}>" ${archives}
    COMMAND_EXPAND_LISTS VERBATIM)
  target_link_options(${target} PRIVATE -sASYNCIFY_ONLY=@${list})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BRAX_ASYNCIFY_WAITS})
endfunction()

# The page is every file of web/ (its folder is its list): a new module needs no edit here.
file(GLOB BRAX_WEB_PAGE_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/web
  ${CMAKE_CURRENT_SOURCE_DIR}/web/*.html ${CMAKE_CURRENT_SOURCE_DIR}/web/*.css ${CMAKE_CURRENT_SOURCE_DIR}/web/*.js
  ${CMAKE_CURRENT_SOURCE_DIR}/web/*.webmanifest)

# Copies the page next to a program's brax.js and brax.wasm, on every build,
# so that a change to the page alone is picked up too.
function(brax_web_page target)
  set(commands)
  foreach(file IN LISTS BRAX_WEB_PAGE_FILES)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
      ${CMAKE_CURRENT_SOURCE_DIR}/web/${file} $<TARGET_FILE_DIR:${target}>/${file})
  endforeach()
  add_custom_target(${target}_page ALL ${commands} VERBATIM)
  add_dependencies(${target}_page ${target})
endfunction()

# The page keeps the game's recording: the recorder, the script language
# (brax_script_language) that reads a saved game back, and the rule that
# replays it poll for poll.
set(BRAX_WEB_RECORDING_SOURCES
  app/recording/recorder.cpp app/recording/recording_format.cpp app/recording/replay_feeder.cpp
  platform/script/poll_steps.cpp)
list(TRANSFORM BRAX_WEB_RECORDING_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
add_executable(brax ${CMAKE_CURRENT_SOURCE_DIR}/app/web_main.cpp ${BRAX_WEB_RECORDING_SOURCES})
target_link_libraries(brax PRIVATE brax_game brax_narrator brax_script_language brax_web_host)
target_link_options(brax PRIVATE ${BRAX_WEB_LINK_OPTIONS})
brax_asyncify_only(brax)
set_target_properties(brax PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
brax_web_page(brax)

# The same program with the computer's seats, the strategy they play by,
# the coach and the live rooms (brax-computer.js and .wasm), which the page
# loads instead only when its Computer control plays a seat, the coach has
# been asked for or a room is played: the page without them stays as small
# as before.
add_executable(brax_with_computer ${CMAKE_CURRENT_SOURCE_DIR}/app/web_main.cpp ${BRAX_WEB_RECORDING_SOURCES}
  ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page_table.cpp ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page_coach.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page_review.cpp ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page_room.cpp)
target_compile_definitions(brax_with_computer PRIVATE BRAX_WEB_COMPUTER=1)
target_link_libraries(brax_with_computer PRIVATE brax_game brax_narrator brax_computer brax_coach brax_rooms brax_script_language brax_web_host)
target_link_options(brax_with_computer PRIVATE ${BRAX_WEB_LINK_OPTIONS})
brax_asyncify_only(brax_with_computer)
set_target_properties(brax_with_computer PROPERTIES OUTPUT_NAME brax-computer RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# The host on its own (echoes keys and mouse readings), for the browser test.
add_executable(brax_probe ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/probe_main.cpp)
target_link_libraries(brax_probe PRIVATE brax_web_host)
target_link_options(brax_probe PRIVATE ${BRAX_WEB_LINK_OPTIONS})
brax_asyncify_only(brax_probe)
set_target_properties(brax_probe PROPERTIES OUTPUT_NAME brax RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/probe)
brax_web_page(brax_probe)
