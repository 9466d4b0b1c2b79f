# The web build's platform (included from platform/CMakeLists.txt): the
# headless front end, which the node players use, and the browser page's
# front end; no terminal, window or devices module, whose libraries are not
# built for WebAssembly.

# The self-check's hash, compiled in from the system's header alone: no
# xxhash library is built for WebAssembly. Only that header is put on the
# include path, not the rest of the system's headers.
find_path(LP_XXHASH_INCLUDE xxhash.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT LP_XXHASH_INCLUDE)
  message(FATAL_ERROR "xxhash.h not found: install libxxhash-dev")
endif()
configure_file(${LP_XXHASH_INCLUDE}/xxhash.h ${CMAKE_BINARY_DIR}/xxhash/xxhash.h COPYONLY)
target_include_directories(lp_platform PRIVATE ${CMAKE_BINARY_DIR}/xxhash)
target_compile_definitions(lp_platform PRIVATE XXH_INLINE_ALL)

# Lessons played from a zip: zlib's minizip reads it, as natively. Debian
# ships both built for the machine only, so they are compiled here from
# zlib's source package (scripts/fetch-web-sources.sh fetches it).
set(LP_ZLIB_SOURCE_DIR "" CACHE PATH "zlib's source, with contrib/minizip (fetch-web-sources.sh)")
if(NOT EXISTS "${LP_ZLIB_SOURCE_DIR}/contrib/minizip/unzip.c")
  message(FATAL_ERROR "zlib's source not found: run scripts/fetch-web-sources.sh DIR and "
    "give -DLP_ZLIB_SOURCE_DIR=DIR/zlib")
endif()
enable_language(C)
set(zlib_names adler32 crc32 inffast inflate inftrees zutil)
list(TRANSFORM zlib_names PREPEND ${LP_ZLIB_SOURCE_DIR}/)
list(TRANSFORM zlib_names APPEND .c)
add_library(lp_minizip STATIC ${zlib_names} ${LP_ZLIB_SOURCE_DIR}/contrib/minizip/unzip.c
  ${LP_ZLIB_SOURCE_DIR}/contrib/minizip/ioapi.c)
# Their own code: none of the project's warnings.
target_compile_options(lp_minizip PRIVATE -w)
target_compile_definitions(lp_minizip PRIVATE IOAPI_NO_64 NOCRYPT)
target_include_directories(lp_minizip SYSTEM PUBLIC ${LP_ZLIB_SOURCE_DIR}
  ${LP_ZLIB_SOURCE_DIR}/contrib/minizip)
target_link_libraries(lp_platform PRIVATE lp_minizip)
target_compile_definitions(lp_platform PRIVATE LP_HAS_MINIZIP=1)

# The page's keys become the key reader's as the terminal's typed characters do.
file(GLOB_RECURSE browser_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/browser/*.cpp)
add_library(lp_browser STATIC ${browser_sources} terminal/terminal_mapping.cpp)
target_link_libraries(lp_browser PUBLIC lp_platform)
# The page's side of the browser front end: small functions the front end calls.
set(glue ${CMAKE_CURRENT_SOURCE_DIR}/browser/browser_glue.js)
target_link_options(lp_browser INTERFACE "SHELL:--js-library ${glue}")
set_property(TARGET lp_browser APPEND PROPERTY INTERFACE_LINK_DEPENDS ${glue})

# The --audio-out file; the sound device and the recording decoder are the
# browser front end's (none yet: sound is silent).
add_library(lp_audio STATIC audio/host/host_audio_output.cpp)
target_link_libraries(lp_audio PUBLIC lp_platform lp_browser)
target_link_libraries(lp_headless PUBLIC lp_browser)

list(FILTER session_sources EXCLUDE REGEX "/session/interactive_front_end.cpp$")
add_library(lp_session STATIC ${session_sources})
target_link_libraries(lp_session PUBLIC lp_headless lp_audio lp_browser lp_platform)
