# Developer tools, built on demand (not part of ALL).
#
#   pb_contactsheet          every page of a story on PNG sheets, or one SVG as the book draws it
#                            (tools/contactsheet/main.cpp says how to run it)
#   pb_contactsheet_sheets   writes contact-sheets/lm.png and ci.png of this build's pages

if(NOT TARGET pb_game)
  message(STATUS "no game library yet: the contact sheet is not built")
  return()
endif()

set(pb_sheet_src ${PROJECT_SOURCE_DIR}/tools/contactsheet)
add_library(pb_contactsheet_core STATIC EXCLUDE_FROM_ALL
            ${pb_sheet_src}/ContactSheet.cpp ${pb_sheet_src}/SvgPreview.cpp)
target_include_directories(pb_contactsheet_core PUBLIC ${PROJECT_SOURCE_DIR})
# The pages' templates name the game's components, and the drawing is the backend's.
pb_wrap_deps(pb_sheet_deps pb_game pb_sdl)
target_link_libraries(pb_contactsheet_core PUBLIC ${pb_sheet_deps})

add_executable(pb_contactsheet EXCLUDE_FROM_ALL ${pb_sheet_src}/main.cpp)
pb_link_components(pb_contactsheet pb_contactsheet_core pb_game pb_sdl)
target_compile_definitions(pb_contactsheet PRIVATE PB_SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
                                                   PB_GENERATED_CONTENT="${PB_GENERATED_CONTENT}")

set(pb_sheets ${CMAKE_BINARY_DIR}/contact-sheets)
add_custom_target(pb_contactsheet_sheets
                  COMMAND pb_contactsheet --pages "_scenes/_lm_s_eng" --out ${pb_sheets}/lm.png
                  COMMAND pb_contactsheet --pages "_scenes/_c_s" --out ${pb_sheets}/ci.png
                  COMMENT "Drawing the contact sheets of both stories into ${pb_sheets}" VERBATIM)
add_dependencies(pb_contactsheet_sheets pb_content)

# The tool's test, once the tests' helpers exist (tests/ is read after this file).
function(pb_contactsheet_wire_test)
  if(COMMAND pb_tests AND EXISTS ${PROJECT_SOURCE_DIR}/tests/tools/contactsheet)
    # The test discovery's own variables live in the scope that included it.
    include(GoogleTest)
    pb_tests(contactsheet ${PROJECT_SOURCE_DIR}/tests/tools/contactsheet)
    pb_link_components(test_contactsheet pb_contactsheet_core)
  endif()
endfunction()
if(PB_BUILD_TESTS)
  cmake_language(DEFER CALL pb_contactsheet_wire_test)
endif()
