# libFuzzer targets (configure with CC=clang CXX=clang++ -DBRAX_FUZZ=ON,
# usually with -DBRAX_SANITIZE=ON for AddressSanitizer and UBSan):
#   brax_fuzz_script_reader  the script language's parser, on any bytes
#   brax_fuzz_program        whole programs whose input is chosen by the bytes
#   brax_fuzz_room_message   a room's message reader and an opener's session, on any bytes
# The game, the script language and the script host are built with coverage instrumentation so
# that the fuzzer is guided by their branches. The platform library is left
# out: its flood fills and ellipses run a million pixel steps a program, and
# instrumented they made a whole-program run five times slower.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BRAX_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

set(BRAX_FUZZ_INSTRUMENT -fsanitize=fuzzer-no-link)
foreach(library brax_game brax_screens brax_state brax_script_language brax_script_host brax_rooms)
  target_compile_options(${library} PRIVATE ${BRAX_FUZZ_INSTRUMENT})
endforeach()

# Both link brax_robustness (tools/random_play): the checks they share with
# the test that replays their corpus. It instruments itself when
# BRAX_FUZZ_INSTRUMENT is set.
add_executable(brax_fuzz_script_reader ${CMAKE_CURRENT_LIST_DIR}/script_reader_fuzzer.cpp)
target_link_libraries(brax_fuzz_script_reader PRIVATE brax_robustness)

add_executable(brax_fuzz_program ${CMAKE_CURRENT_LIST_DIR}/program_fuzzer.cpp)
target_link_libraries(brax_fuzz_program PRIVATE brax_robustness)

add_executable(brax_fuzz_room_message ${CMAKE_CURRENT_LIST_DIR}/room_message_fuzzer.cpp)
target_link_libraries(brax_fuzz_room_message PRIVATE brax_robustness)

foreach(target brax_fuzz_script_reader brax_fuzz_program brax_fuzz_room_message)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
