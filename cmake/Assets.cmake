# Builds the game's data folder (${WD_BUILD_DATA_DIR}) from the repository:
#   data/**                  copied as they are (scene, clips, tables);
#   assets/pictures/**.svg   -> data/pictures/**.png, rendered at the SVG's own size;
#   assets/sounds/*.json     -> data/sounds/*.wav, made by the wd_synth tool;
#   assets/icon/*.svg        -> icon/*.png, 256x256, for the desktop.
# Every output depends on its own source only, so the target is incremental
# and its commands can run in parallel.

find_program(WD_RSVG_CONVERT rsvg-convert)
if(NOT WD_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found: it turns the SVG art into PNGs. "
    "Install the Debian package librsvg2-bin (apt-get install librsvg2-bin).")
endif()

# --- the sound synthesiser --------------------------------------------------
add_executable(wd_synth tools/synth/synth.cpp)
target_compile_options(wd_synth PRIVATE ${WD_WARNINGS})
target_link_libraries(wd_synth PRIVATE nlohmann_json::nlohmann_json)

set(WD_ASSET_OUTPUTS "")
set(WD_DATA_SOURCE_DIR "${CMAKE_SOURCE_DIR}/data")
set(WD_ART_SOURCE_DIR "${CMAKE_SOURCE_DIR}/assets")

# --- data/: copied ------------------------------------------------------------
file(GLOB_RECURSE WD_DATA_FILES RELATIVE "${WD_DATA_SOURCE_DIR}" CONFIGURE_DEPENDS
  "${WD_DATA_SOURCE_DIR}/*")
foreach(rel IN LISTS WD_DATA_FILES)
  if(rel MATCHES "(^|/)\\.")  # editor leftovers and other hidden files
    continue()
  endif()
  set(out "${WD_BUILD_DATA_DIR}/${rel}")
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${WD_DATA_SOURCE_DIR}/${rel}" "${out}"
    DEPENDS "${WD_DATA_SOURCE_DIR}/${rel}"
    COMMENT "Copying data/${rel}"
    VERBATIM)
  list(APPEND WD_ASSET_OUTPUTS "${out}")
endforeach()

# --- pictures: SVG -> PNG -----------------------------------------------------
file(GLOB_RECURSE WD_PICTURE_SOURCES RELATIVE "${WD_ART_SOURCE_DIR}/pictures" CONFIGURE_DEPENDS
  "${WD_ART_SOURCE_DIR}/pictures/*.svg")
foreach(rel IN LISTS WD_PICTURE_SOURCES)
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(out "${WD_BUILD_DATA_DIR}/pictures/${rel_png}")
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND ${WD_RSVG_CONVERT} --format=png --output "${out}" "${WD_ART_SOURCE_DIR}/pictures/${rel}"
    DEPENDS "${WD_ART_SOURCE_DIR}/pictures/${rel}"
    COMMENT "Rendering pictures/${rel_png}"
    VERBATIM)
  list(APPEND WD_ASSET_OUTPUTS "${out}")
endforeach()

# --- sounds: recipe -> WAV ------------------------------------------------------
file(GLOB WD_SOUND_SOURCES RELATIVE "${WD_ART_SOURCE_DIR}/sounds" CONFIGURE_DEPENDS
  "${WD_ART_SOURCE_DIR}/sounds/*.json")
foreach(rel IN LISTS WD_SOUND_SOURCES)
  string(REGEX REPLACE "\\.json$" ".wav" rel_wav "${rel}")
  set(out "${WD_BUILD_DATA_DIR}/sounds/${rel_wav}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${WD_BUILD_DATA_DIR}/sounds"
    COMMAND wd_synth "${WD_ART_SOURCE_DIR}/sounds/${rel}" "${out}"
    DEPENDS "${WD_ART_SOURCE_DIR}/sounds/${rel}" wd_synth
    COMMENT "Synthesising sounds/${rel_wav}"
    VERBATIM)
  list(APPEND WD_ASSET_OUTPUTS "${out}")
endforeach()

# --- the desktop icon -----------------------------------------------------------
set(WD_ICON_PNG "${CMAKE_BINARY_DIR}/icon/wishes-dishes.png")
add_custom_command(OUTPUT "${WD_ICON_PNG}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon"
  COMMAND ${WD_RSVG_CONVERT} --format=png --width=256 --height=256 --output "${WD_ICON_PNG}"
          "${WD_ART_SOURCE_DIR}/icon/wishes-dishes.svg"
  DEPENDS "${WD_ART_SOURCE_DIR}/icon/wishes-dishes.svg"
  COMMENT "Rendering icon/wishes-dishes.png"
  VERBATIM)
list(APPEND WD_ASSET_OUTPUTS "${WD_ICON_PNG}")

add_custom_target(wd_assets ALL DEPENDS ${WD_ASSET_OUTPUTS})
