# The intro narration's voice clips: spoken placeholders of the English lines made with espeak-ng when it is
# installed (scripts/deps.sh installs it), written over the tones the art generator leaves at the same paths.
# Sets VELK_VOICES_STAMP for the generated-assets target.
find_program(VELK_ESPEAK espeak-ng)
set(VELK_VOICES_STAMP "${CMAKE_CURRENT_BINARY_DIR}/narration-voices.stamp")
set(VELK_NARRATION_TEXT "${CMAKE_SOURCE_DIR}/assets/Velk/PROJECT/resources/strings/english/story/186-intro-narration.txt")
if(VELK_ESPEAK)
    add_custom_command(
        OUTPUT "${VELK_VOICES_STAMP}"
        COMMAND ${CMAKE_COMMAND} -DESPEAK=${VELK_ESPEAK} -DTEXT=${VELK_NARRATION_TEXT}
                -DOUT=${VELK_GENERATED_ASSETS_DIR}/Velk/PROJECT/resources/audio/sfx/voices
                -P "${CMAKE_CURRENT_SOURCE_DIR}/SpeakNarration.cmake"
        COMMAND ${CMAKE_COMMAND} -E touch "${VELK_VOICES_STAMP}"
        DEPENDS "${VELK_ART_STAMP}" "${VELK_NARRATION_TEXT}" "${CMAKE_CURRENT_SOURCE_DIR}/SpeakNarration.cmake"
        COMMENT "Speaking the narration's voice lines"
        VERBATIM)
else()
    message(STATUS "espeak-ng not found: the narration's voices stay tones")
    add_custom_command(OUTPUT "${VELK_VOICES_STAMP}" COMMAND ${CMAKE_COMMAND} -E touch "${VELK_VOICES_STAMP}"
                       DEPENDS "${VELK_ART_STAMP}" VERBATIM)
endif()
