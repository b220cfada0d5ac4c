# Narration: every page and quest instruction of the stories, the win cheers and the quests'
# words, spoken at build time into the generated content root (_vos/). One command per text
# file, so the files are spoken in parallel; each redoes only the clips whose text or voice
# changed (the record `.narration` in each clip folder says what every clip holds).
#
#   pb_narration_clips   builds every clip (part of pb_content)

find_program(PB_ESPEAK espeak-ng REQUIRED)
find_program(PB_SOX sox REQUIRED)

set(pb_narration_src ${PROJECT_SOURCE_DIR}/tools/narration)
add_library(pb_narration_core STATIC
            ${pb_narration_src}/CheerText.cpp ${pb_narration_src}/ClipFolder.cpp ${pb_narration_src}/ClipRecord.cpp
            ${pb_narration_src}/Sentences.cpp ${pb_narration_src}/Subprocess.cpp ${pb_narration_src}/Synthesiser.cpp
            ${pb_narration_src}/Voice.cpp
            ${pb_narration_src}/WordText.cpp)
target_include_directories(pb_narration_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pb_narration_core PUBLIC pb_story_text)
add_executable(pb_narration ${pb_narration_src}/main.cpp)
target_link_libraries(pb_narration PRIVATE pb_narration_core pb_story_text)

set(pb_vos ${PB_GENERATED_CONTENT}/_vos)
set(pb_narration_run pb_narration --espeak ${PB_ESPEAK} --sox ${PB_SOX})
set(pb_narration_outputs "")
# A new text file in content/_texts configures again, and its rule appears.
file(GLOB pb_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/_texts/*.txt)

# Text file, clip folder prefix, spoken pages (the Little Mermaid's last page is only shown).
# German Cinderella plays the English clips.
foreach(row lm_eng:lm:63 lm_ger:lm:63 lm_esp:lm:63 lm_cro:lm:63 lm_hun:lm:63 ci_eng:c:60 ci_cro:c:60 ci_hun:c:60)
  string(REPLACE ":" ";" row ${row})
  list(GET row 0 stem)
  list(GET row 1 prefix)
  list(GET row 2 spoken)
  string(REGEX REPLACE "^.*_" "" lang ${stem})
  set(text ${PROJECT_SOURCE_DIR}/content/_texts/${stem}.txt)
  if(NOT text IN_LIST pb_texts)
    message(STATUS "narration: content/_texts/${stem}.txt is not written yet, no clips for it")
    continue()
  endif()
  set(pages ${pb_vos}/_s_vo/${prefix}_s_vo_${lang})
  set(quests ${pb_vos}/_q_vo/${prefix}_q_vo_${lang})
  add_custom_command(OUTPUT ${pages}/.narration ${quests}/.narration
                     COMMAND ${pb_narration_run} story ${lang} ${text} ${pages} ${quests} ${spoken}
                     DEPENDS pb_narration ${text}
                     COMMENT "Speaking ${stem}" VERBATIM)
  list(APPEND pb_narration_outputs ${pages}/.narration ${quests}/.narration)
endforeach()

set(cheers ${PROJECT_SOURCE_DIR}/content/_texts/cheers.txt)
add_custom_command(OUTPUT ${pb_vos}/_win/.narration
                   COMMAND ${pb_narration_run} cheers ${cheers} ${pb_vos}/_win
                   DEPENDS pb_narration ${cheers}
                   COMMENT "Speaking the cheers" VERBATIM)
list(APPEND pb_narration_outputs ${pb_vos}/_win/.narration)

# The quests' words, one folder per language: _vos/_words/<language>/<key>.ogg.
foreach(lang eng ger esp cro hun)
  set(text ${PROJECT_SOURCE_DIR}/content/_texts/words_${lang}.txt)
  set(folder ${pb_vos}/_words/${lang})
  add_custom_command(OUTPUT ${folder}/.narration
                     COMMAND ${pb_narration_run} words ${lang} ${text} ${folder}
                     DEPENDS pb_narration ${text}
                     COMMENT "Speaking the words of ${lang}" VERBATIM)
  list(APPEND pb_narration_outputs ${folder}/.narration)
endforeach()

add_custom_target(pb_narration_clips ALL DEPENDS ${pb_narration_outputs})
add_dependencies(pb_content pb_narration_clips)

# The content tests run the tool on their own small texts, and check the clips of the real ones.
function(pb_narration_wire_tests)
  if(TARGET test_content)
    add_dependencies(test_content pb_narration)
    target_compile_definitions(test_content PRIVATE PB_NARRATION_TOOL="$<TARGET_FILE:pb_narration>")
    target_link_libraries(test_content PRIVATE pb_narration_core)
  endif()
endfunction()
cmake_language(DEFER CALL pb_narration_wire_tests)
