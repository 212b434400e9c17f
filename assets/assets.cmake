# Builds the runtime asset folder ${LH_ASSET_DIR} from the sources in assets/.
# The generator (tools/build_assets.py) keeps its own record of what it built, so the `assets`
# target runs on every build but redoes only what changed.

set(LH_ASSET_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "CJK font used for writing in pictures")

find_program(LH_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LH_PYTHON3)
  find_program(LH_PYTHON3 NAMES python3)
endif()
find_program(LH_ESPEAK espeak-ng)
find_program(LH_SOX sox)

set(_lh_missing "")
if(NOT LH_PYTHON3)
  list(APPEND _lh_missing "python3 (Debian package python3)")
endif()
if(NOT LH_ESPEAK)
  list(APPEND _lh_missing "espeak-ng (Debian package espeak-ng)")
endif()
if(NOT LH_SOX)
  list(APPEND _lh_missing "sox (Debian package sox)")
endif()
if(NOT EXISTS "${LH_ASSET_FONT}")
  list(APPEND _lh_missing "the font ${LH_ASSET_FONT} (Debian package fonts-wqy-microhei)")
endif()
if(_lh_missing)
  string(REPLACE ";" "\n  " _lh_missing_text "${_lh_missing}")
  message(FATAL_ERROR "The asset build needs:\n  ${_lh_missing_text}\n"
                      "Run tools/install-deps.sh, or configure with -DLH_ASSETS=OFF to skip the assets.")
endif()

# Host tool that draws writing into pictures. Built without sanitizers and optimised: it is a
# build step, not part of the game.
add_executable(lh_picture "${CMAKE_SOURCE_DIR}/tools/picture/main.cpp")
target_link_libraries(lh_picture PRIVATE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                                         nlohmann_json::nlohmann_json)
set_target_properties(lh_picture PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Wpedantic;-O2" LINK_OPTIONS "")

add_custom_target(assets ALL
  COMMAND "${LH_PYTHON3}" "${CMAKE_SOURCE_DIR}/tools/build_assets.py"
          --src "${CMAKE_SOURCE_DIR}/assets"
          --out "${LH_ASSET_DIR}"
          --state "${CMAKE_BINARY_DIR}/assets-state.json"
          --picture-tool "$<TARGET_FILE:lh_picture>"
          --font "${LH_ASSET_FONT}"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Building the runtime asset folder"
  USES_TERMINAL
  VERBATIM)
add_dependencies(assets lh_picture)

# The asset checks read the built folder, so they must run after it is built. Test targets are
# made after this file is included, hence the deferred call.
function(_lh_assets_order_tests)
  if(TARGET test_assets)
    add_dependencies(test_assets assets)
    # The build-step checks run the generator on small source trees of their own.
    target_compile_definitions(test_assets PRIVATE LH_PYTHON3="${LH_PYTHON3}"
      LH_PICTURE_TOOL="$<TARGET_FILE:lh_picture>" LH_ASSET_FONT="${LH_ASSET_FONT}")
  endif()
endfunction()
cmake_language(DEFER CALL _lh_assets_order_tests)
