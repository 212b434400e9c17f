# The browser build: the same program code as the desktop, linked against the libraries that
# tools/web-deps.sh built from Debian's source packages, with the page's front end from platform/web
# and app/web. Configured with emcmake by tools/web-build.sh; the page files are in web/.
set(LH_WEB_DEPS "${CMAKE_BINARY_DIR}/../web-deps/prefix" CACHE PATH "Libraries built by tools/web-deps.sh")
if(NOT EXISTS "${LH_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${LH_WEB_DEPS}: run tools/web-deps.sh")
endif()

set(LH_SRCS)
foreach(dir platform core hub shell games app)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND LH_SRCS ${srcs})
endforeach()
# The desktop's entry point and network thread; the page has its own of both.
list(FILTER LH_SRCS EXCLUDE REGEX ".*/app/main\\.cpp$")
list(FILTER LH_SRCS EXCLUDE REGEX ".*/platform/net/HttpWorker\\.cpp$")

# clang-only warnings that the desktop build (GCC) does not give are left to it.
add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags
  -Wno-unused-const-variable -Wno-unused-private-field)
add_executable(littlehelpers ${LH_SRCS})
target_include_directories(littlehelpers PRIVATE
  "${CMAKE_SOURCE_DIR}/platform/web/include" "${CMAKE_SOURCE_DIR}"
  "${LH_WEB_DEPS}/include" "${LH_WEB_DEPS}/include/SDL2")
target_compile_definitions(littlehelpers PRIVATE LH_DEFAULT_ASSET_DIR="/assets" LH_VERSION="${PROJECT_VERSION}")
set(_l "${LH_WEB_DEPS}/lib")
target_link_libraries(littlehelpers PRIVATE
  "${_l}/libSDL2_ttf.a" "${_l}/libfreetype.a" "${_l}/libSDL2_image.a" "${_l}/libSDL2_mixer.a"
  "${_l}/libSDL2.a" "${_l}/libbox2d.a" "${_l}/libpugixml.a" "${_l}/libsqlite3.a")
target_link_options(littlehelpers PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB -sFETCH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sMODULARIZE=0 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_lh_web_audio_started,_malloc,_free
  "--js-library=${CMAKE_SOURCE_DIR}/platform/web/page.js")
set_target_properties(littlehelpers PROPERTIES SUFFIX ".js")
set_property(TARGET littlehelpers APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/page.js")
