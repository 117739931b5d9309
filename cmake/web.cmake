# The browser build (emcmake cmake --preset web): the same layers over the libraries that
# scripts/web_libs.sh builds from Debian's sources, with the web backend in place of the
# desktop's window, sound, font lookup and SQLite store.
set(GOLDIRON_WEB_LIBS "${CMAKE_CURRENT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Where scripts/web_libs.sh installed the browser's libraries")
list(APPEND CMAKE_PREFIX_PATH "${GOLDIRON_WEB_LIBS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${GOLDIRON_WEB_LIBS}")

# emscripten's sysroot has an SDL2 package of its own that points at its ports: ours first.
foreach(pkg SDL2 freetype SDL2_ttf pugixml GTest)
  set(${pkg}_DIR "${GOLDIRON_WEB_LIBS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED CONFIG)
set(RAPIDJSON_INCLUDE_DIRS "${GOLDIRON_WEB_LIBS}/include")
include_directories(SYSTEM "${GOLDIRON_WEB_LIBS}/include")  # as /usr/include is on the desktop

# The web preset builds at -Os: what the page's size wants, and clang 14 crashes splitting
# some of the game's coroutines at -O2 and above for this target. The drawing layers are
# built at -O2 below.

# What this standard library lacks (<coroutine>, floating-point <charconv>), filled in.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/libcxx")
add_compile_options(-fexceptions)
# clang warns on range-for over rapidjson 1.1's member iterators under C++20 (GCC does not).
add_compile_options(-Wno-ambiguous-reversed-operator)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Desktop backends the browser has its own of, and desktop-only tools of the app.
set(GOLDIRON_DESKTOP_ONLY
    ".*/(sqlite_prefs|prefs_database|prefs_report|font_lookup|sdl_audio|clip_convert|window_backend|window_canvas|renderer_choice|error_box|png_encode|instance_lock|os_user|sdl_clipboard|locale_time|game_app|save_transfer)\\.cpp$")
file(GLOB GOLDIRON_WEB_PLATFORM_SRCS CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/*.cpp")
set(GOLDIRON_PLATFORM_LIBS SDL2_ttf::SDL2_ttf-static SDL2::SDL2-static freetype)

# The page's program and the tests that run under node; called once every layer exists.
function(goldiron_web_targets)
  target_link_libraries(goldiron_engine PUBLIC goldiron_float_chars)
  # The layers whose loops run for every pixel drawn or shown are built for speed rather
  # than size; they hold no coroutine bodies, which clang 14 cannot split at -O2 here.
  foreach(layer goldiron_platform goldiron_art goldiron_engine goldiron_rules)
    target_compile_options(${layer} PRIVATE -O2)
  endforeach()
  add_subdirectory(${PROJECT_SOURCE_DIR}/web ${PROJECT_BINARY_DIR}/web)
endfunction()
