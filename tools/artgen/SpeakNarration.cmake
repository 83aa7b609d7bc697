# cmake -DESPEAK=... -DTEXT=... -DOUT=... -P SpeakNarration.cmake
# Voice clip n speaks the narration line that the timeline plays with it (voices and lines differ in
# order: voice 9 is line 8, voices 6 and 7 are lines 9 and 10, voice 8 is line 13).
file(STRINGS "${TEXT}" lines ENCODING UTF-8)
set(voice_lines 1 3 4 5 7 9 10 13 8 14 15 17 18)
file(MAKE_DIRECTORY "${OUT}")
set(voice 1)
foreach(line IN LISTS voice_lines)
    math(EXPR index "${line} - 1")
    list(GET lines ${index} words)
    execute_process(COMMAND "${ESPEAK}" -v en -s 150 -w "${OUT}/Narration_${voice}.wav" "${words}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        message(WARNING "espeak-ng could not speak voice ${voice}; it stays a tone")
    endif()
    math(EXPR voice "${voice} + 1")
endforeach()
