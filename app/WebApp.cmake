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
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_brisvan2_state','_brisvan2_generate','_malloc','_free']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']"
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

# The installable web app: the manifest, the icons drawn from the logo mark by the icon tool (run
# under Node.js, as the build has no native compiler), and the service worker stamped with the
# hashes of every file it caches.
add_executable(brisvan2-icons IconTool.cpp AppIcon.cpp)
target_link_libraries(brisvan2-icons PRIVATE brisvan_content)
set_target_properties(brisvan2-icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tools")
# One file: Node.js's own fetch cannot load a wasm beside the script by its path.
target_link_options(brisvan2-icons PRIVATE "SHELL:-s ENVIRONMENT=node" "SHELL:-s NODERAWFS=1"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s SINGLE_FILE=1")
find_program(NODE node REQUIRED)
set(web_icons "")
foreach(icon "icon-192 192 plain" "icon-512 512 plain" "icon-maskable-512 512 full" "apple-touch-icon 180 touch")
  separate_arguments(icon)
  list(GET icon 0 name)
  list(GET icon 1 size)
  list(GET icon 2 style)
  set(pam "${PROJECT_BINARY_DIR}/tools/${name}.pam")
  add_custom_command(OUTPUT "${site}/icons/${name}.png"
    COMMAND ${NODE} "$<TARGET_FILE:brisvan2-icons>" png ${size} ${style} "${pam}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}/icons"
    COMMAND python3 "${PROJECT_SOURCE_DIR}/web/pam-to-png.py" "${pam}" "${site}/icons/${name}.png"
    DEPENDS brisvan2-icons "${PROJECT_SOURCE_DIR}/web/pam-to-png.py" VERBATIM)
  list(APPEND web_icons "${site}/icons/${name}.png")
endforeach()
# The manifest's screenshots, made as the AppStream one is: the native game's headless driver
# plays level 1 from the source tree's resources, narrow (a phone held upright) and wide (a window
# on a desktop, the sideways layout). The browser build has no native compiler of its own.
set(BRISVAN2_HEADLESS "${PROJECT_SOURCE_DIR}/build/dev/bin/brisvan2" CACHE FILEPATH
  "The native game binary whose headless driver makes the web app's screenshots")
if(NOT EXISTS "${BRISVAN2_HEADLESS}")
  message(FATAL_ERROR "The web app's screenshots are made by the native game's headless driver, and "
    "${BRISVAN2_HEADLESS} is not there. Build it first (cmake --preset dev && cmake --build --preset dev "
    "--target brisvan2; scripts/web does), or name another with -DBRISVAN2_HEADLESS=PATH.")
endif()
set(web_screenshots "")
foreach(shot "narrow 540 960" "wide 1280 720")
  separate_arguments(shot)
  list(GET shot 0 form)
  list(GET shot 1 width)
  list(GET shot 2 height)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/screenshot-${form}")
  file(MAKE_DIRECTORY "${work}")
  add_custom_command(OUTPUT "${site}/screenshots/${form}.png"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${site}/screenshots"
    COMMAND "${BRISVAN2_HEADLESS}" --headless --seed 1 --width ${width} --height ${height}
      --resources "${PROJECT_SOURCE_DIR}" --script "${PROJECT_SOURCE_DIR}/web/screenshots.script"
    COMMAND ${CMAKE_COMMAND} -E copy "${work}/level1.png" "${site}/screenshots/${form}.png"
    WORKING_DIRECTORY "${work}"
    DEPENDS "${BRISVAN2_HEADLESS}" "${PROJECT_SOURCE_DIR}/web/screenshots.script" ${packed_files} VERBATIM)
  list(APPEND web_screenshots "${site}/screenshots/${form}.png")
endforeach()
add_custom_command(OUTPUT "${site}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" "${site}/manifest.webmanifest"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" ${web_screenshots})
add_custom_command(OUTPUT "${site}/sw.js"
  COMMAND python3 "${PROJECT_SOURCE_DIR}/web/stamp-service-worker.py" "${PROJECT_SOURCE_DIR}/web/sw.js" "${site}"
  DEPENDS brisvan2 "${PROJECT_SOURCE_DIR}/web/sw.js" "${PROJECT_SOURCE_DIR}/web/stamp-service-worker.py"
    "${site}/index.html" "${site}/manifest.webmanifest" "${site}/fonts/NanumSquareRoundR.woff2"
    "${site}/fonts/NanumSquareRoundB.woff2" ${web_icons} ${packed_files}
  VERBATIM)
add_custom_target(brisvan2_offline ALL DEPENDS "${site}/sw.js")
add_dependencies(brisvan2_offline brisvan2_page)
