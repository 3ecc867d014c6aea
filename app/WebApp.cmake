# The browser build: brisvan2.js + .wasm + .data (the resources) and the page, in site/.
set(site "${PROJECT_BINARY_DIR}/site")
add_executable(brisvan2 WebMain.cpp StartGame.cpp)
target_link_libraries(brisvan2 PRIVATE brisvan_content brisvan_platform_web)
set_target_properties(brisvan2 PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}")
set(packed "")
foreach(folder LevelData Localization Settings)
  # SHELL: keeps the repeated flag from being merged into one.
  list(APPEND packed "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/${folder}@/res/${folder}")
endforeach()
target_link_options(brisvan2 PRIVATE
  ${packed}
  "SHELL:--exclude-file *.md"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s MAX_WEBGL_VERSION=1"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_brisvan2_state','_malloc']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  # Size over speed at link time too (binaryen's passes), as the compile does.
  -Os)
# Relinks when a packed file changes.
file(GLOB_RECURSE packed_files CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/LevelData/*.json" "${PROJECT_SOURCE_DIR}/Localization/*" "${PROJECT_SOURCE_DIR}/Settings/*")
set_property(TARGET brisvan2 APPEND PROPERTY LINK_DEPENDS ${packed_files})

# The page and the web fonts beside the game.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(font_dir "/usr/share/fonts/truetype/nanum")
file(GLOB tables CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Localization/*.json")
add_custom_command(
  OUTPUT "${site}/fonts/NanumSquareRoundR.woff2" "${site}/fonts/NanumSquareRoundB.woff2"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/subset-fonts.py" "${site}/fonts"
    "${PROJECT_SOURCE_DIR}/Localization" "${font_dir}"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/subset-fonts.py" ${tables}
  COMMENT "Cutting the web fonts down to the game's characters")
add_custom_command(
  OUTPUT "${site}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/index.html" "${site}/index.html"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/index.html")
add_custom_target(brisvan2_page ALL DEPENDS "${site}/index.html" "${site}/fonts/NanumSquareRoundR.woff2"
  "${site}/fonts/NanumSquareRoundB.woff2")
