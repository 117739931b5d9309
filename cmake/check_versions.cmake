# The version is written in three places that must agree: the build's (VERSION), the Debian
# package's changelog and the software centre's newest release. cmake -DROOT=... -DVERSION=... -P
file(STRINGS ${ROOT}/debian/changelog first LIMIT_COUNT 1)
string(REGEX MATCH "^goldiron \\(([^)]+)\\)" _ "${first}")
set(changelog "${CMAKE_MATCH_1}")
file(READ ${ROOT}/data/desktop/net.goldiron.goldiron.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo}")
set(release "${CMAKE_MATCH_1}")
if(NOT changelog STREQUAL VERSION OR NOT release STREQUAL VERSION)
  message(FATAL_ERROR "the version differs: CMakeLists.txt ${VERSION}, debian/changelog "
                      "'${changelog}', the metainfo's newest release '${release}'")
endif()
