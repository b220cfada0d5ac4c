# Content built from sources at build time: the menu and story scenes expanded from their
# sources (the stories' texts read from content/_texts), the page templates, the quest
# templates, the covers with their titles in every language, and the sounds. Everything goes into
# a second content root, searched after content/; nothing of it is committed.
#
#   PB_GENERATED_CONTENT   the generated root (give it to the engine after content/)
#   pb_content             builds it; each file is redone only when its inputs change

set(PB_GENERATED_CONTENT ${CMAKE_BINARY_DIR}/generated-content)
set(pb_content_src ${PROJECT_SOURCE_DIR}/content)
set(pb_content_outputs "")

# The story texts (content/_texts), read by the scene expander and the narration.
add_library(pb_story_text STATIC ${PROJECT_SOURCE_DIR}/tools/storytext/StoryText.cpp)
target_include_directories(pb_story_text PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pb_story_text PRIVATE PkgConfig::UTF8PROC)

# Scenes with repeated parts: content/_scene_src/NAME.json becomes _scene_files/NAME.json.
# The story texts a source reads are dependencies through a depfile.
add_library(pb_scene_expand STATIC ${PROJECT_SOURCE_DIR}/tools/scenegen/SceneExpand.cpp)
target_include_directories(pb_scene_expand PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pb_scene_expand PRIVATE nlohmann_json::nlohmann_json pb_story_text)
add_executable(pb_scenegen ${PROJECT_SOURCE_DIR}/tools/scenegen/main.cpp)
target_link_libraries(pb_scenegen PRIVATE pb_scene_expand)
set(pb_content_deps ${CMAKE_BINARY_DIR}/content-deps)
file(MAKE_DIRECTORY ${pb_content_deps})
file(GLOB pb_scene_sources CONFIGURE_DEPENDS ${pb_content_src}/_scene_src/*.json)
# The menu's labels then get their English texts from the language manager's table, so a
# language the manager does not know leaves an English menu (tools/menutexts).
if(TARGET pb_game)
  add_executable(pb_menutexts ${PROJECT_SOURCE_DIR}/tools/menutexts/main.cpp)
  pb_link_components(pb_menutexts pb_game)
  target_link_libraries(pb_menutexts PRIVATE nlohmann_json::nlohmann_json)
endif()
foreach(src ${pb_scene_sources})
  get_filename_component(name ${src} NAME)
  set(out ${PB_GENERATED_CONTENT}/_scene_files/${name})
  set(expanded ${out})
  if(name STREQUAL "menu.json" AND TARGET pb_menutexts)
    set(expanded ${CMAKE_BINARY_DIR}/content-stage/${name})
  endif()
  add_custom_command(OUTPUT ${expanded}
                     COMMAND pb_scenegen --texts ${pb_content_src}/_texts --depfile ${pb_content_deps}/${name}.d
                             ${src} ${expanded}
                     DEPENDS pb_scenegen ${src}
                     DEPFILE ${pb_content_deps}/${name}.d
                     COMMENT "Expanding scene ${name}" VERBATIM)
  if(NOT expanded STREQUAL out)
    add_custom_command(OUTPUT ${out}
                       COMMAND pb_menutexts ${expanded} ${out}
                       DEPENDS pb_menutexts ${expanded}
                       COMMENT "Writing the English menu texts into ${name}" VERBATIM)
  endif()
  list(APPEND pb_content_outputs ${out})
endforeach()

# Page templates: content/_page_src/NAME.json gives the folder _scenes/NAME/ (one file per row
# of its table; ".files" lists them).
file(GLOB pb_page_sources CONFIGURE_DEPENDS ${pb_content_src}/_page_src/*.json)
foreach(src ${pb_page_sources})
  get_filename_component(name ${src} NAME_WE)
  set(folder ${PB_GENERATED_CONTENT}/_scenes/${name})
  add_custom_command(OUTPUT ${folder}/.files
                     COMMAND pb_scenegen --texts ${pb_content_src}/_texts --depfile ${pb_content_deps}/${name}.pages.d
                             --files ${src} ${folder}
                     DEPENDS pb_scenegen ${src}
                     DEPFILE ${pb_content_deps}/${name}.pages.d
                     COMMENT "Writing the page templates of ${name}" VERBATIM)
  list(APPEND pb_content_outputs ${folder}/.files)
endforeach()

# Quest sets: every folder of _quest_game_scenes/ (thirteen templates each, in slot order) and
# quest-plays.json, composed from content/_quest_sets.json and the variants that each
# content/_quest_src/FAMILY.json declares (tools/scenegen/QuestSets.h). A new family is a new
# source file: the glob finds it.
add_library(pb_quest_sets STATIC ${PROJECT_SOURCE_DIR}/tools/scenegen/QuestSets.cpp)
target_include_directories(pb_quest_sets PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pb_quest_sets PRIVATE nlohmann_json::nlohmann_json pb_scene_expand)
target_link_libraries(pb_scenegen PRIVATE pb_quest_sets)
file(GLOB pb_quest_sources CONFIGURE_DEPENDS ${pb_content_src}/_quest_src/*.json)
set(pb_quest_stamp ${PB_GENERATED_CONTENT}/_quest_game_scenes/.sets)
add_custom_command(OUTPUT ${pb_quest_stamp} ${PB_GENERATED_CONTENT}/quest-plays.json
                   COMMAND pb_scenegen --texts ${pb_content_src}/_texts --depfile ${pb_content_deps}/quest-sets.d
                           --quest-sets ${pb_content_src}/_quest_sets.json ${pb_content_src}/_quest_src
                           ${PB_GENERATED_CONTENT}
                   DEPENDS pb_scenegen ${pb_content_src}/_quest_sets.json ${pb_quest_sources}
                   DEPFILE ${pb_content_deps}/quest-sets.d
                   COMMENT "Composing the quest sets" VERBATIM)
list(APPEND pb_content_outputs ${pb_quest_stamp})

# Sounds: the tap click directly, the chime and the tunes from their tune files.
find_program(PB_SOX sox REQUIRED)
set(pb_tune ${PROJECT_SOURCE_DIR}/tools/sounds/tune.sh)
set(out ${PB_GENERATED_CONTENT}/_audio/tap.ogg)
add_custom_command(OUTPUT ${out}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PB_GENERATED_CONTENT}/_audio
                   COMMAND ${PB_SOX} -q -n -r 44100 -c 1 ${out} synth 0.06 sine 1100-500 fade q 0.002 0.06 0.05
                           gain -8
                   COMMENT "Making the tap sound" VERBATIM)
list(APPEND pb_content_outputs ${out})
# The page turn: a short, soft rustle of paper (filtered noise that swells and fades).
set(out ${PB_GENERATED_CONTENT}/_audio/page_flip.ogg)
add_custom_command(OUTPUT ${out}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PB_GENERATED_CONTENT}/_audio
                   COMMAND ${PB_SOX} -q -n -r 44100 -c 1 ${out} synth 0.34 pinknoise synth 0.34 sine amod 7 60
                           sinc 700-5200 fade h 0.12 0.34 0.2 gain -n -12
                   COMMENT "Making the page-turn sound" VERBATIM)
list(APPEND pb_content_outputs ${out})
file(GLOB pb_tunes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/sounds/*.tune)
foreach(tune ${pb_tunes})
  get_filename_component(name ${tune} NAME_WE)
  set(out ${PB_GENERATED_CONTENT}/_audio/${name}.ogg)
  add_custom_command(OUTPUT ${out}
                     COMMAND bash ${pb_tune} ${tune} ${out}
                     DEPENDS ${pb_tune} ${tune}
                     COMMENT "Making the sound ${name}" VERBATIM)
  list(APPEND pb_content_outputs ${out})
endforeach()

# Covers: one picture per story and language, the title (from the language manager's texts)
# drawn on a banner over the story's illustration.
if(TARGET pb_game)
  find_file(PB_COVER_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
  add_executable(pb_covers ${PROJECT_SOURCE_DIR}/tools/covers/main.cpp)
  # The drawing goes through the backend's offscreen pictures and fonts.
  pb_link_components(pb_covers pb_game pb_sdl)
  set(pb_art ${pb_content_src}/_art/covers)
  # Story number (as the menu counts them) and file stem.
  foreach(story 1:lm 2:ci 3:ud 4:pb 5:sw)
    string(REPLACE ":" ";" pair ${story})
    list(GET pair 0 number)
    list(GET pair 1 stem)
    set(outs "")
    foreach(lang eng ger esp cro hun)
      list(APPEND outs ${PB_GENERATED_CONTENT}/_covers/${stem}_${lang}.png)
    endforeach()
    add_custom_command(OUTPUT ${outs}
                       COMMAND pb_covers ${number} ${pb_art}/${stem}.svg ${pb_art}/banner.svg ${PB_COVER_FONT}
                               ${PB_GENERATED_CONTENT}/_covers/${stem}
                       DEPENDS pb_covers ${pb_art}/${stem}.svg ${pb_art}/banner.svg
                       COMMENT "Drawing the covers of ${stem}" VERBATIM)
    list(APPEND pb_content_outputs ${outs})
  endforeach()
else()
  message(STATUS "no game library yet: the covers are not built")
endif()

add_custom_target(pb_content ALL DEPENDS ${pb_content_outputs})

# The content tests read both roots, test the scene expander and the quest sets, and play every
# scenario of content/ (through the program's scenario runner).
function(pb_content_wire_tests)
  if(TARGET test_content)
    add_dependencies(test_content pb_content pb_scenegen)
    target_compile_definitions(test_content PRIVATE PB_GENERATED_CONTENT="${PB_GENERATED_CONTENT}"
                                                    PB_SCENEGEN_TOOL="$<TARGET_FILE:pb_scenegen>")
    target_link_libraries(test_content PRIVATE pb_scene_expand pb_quest_sets pb_story_text nlohmann_json::nlohmann_json)
    if(TARGET pb_app)
      pb_link_components(test_content pb_app)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL pb_content_wire_tests)
include(${CMAKE_CURRENT_LIST_DIR}/Narration.cmake OPTIONAL)
