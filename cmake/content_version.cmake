# Writes OUT, a header naming the version of the generated art: a hash of every source
# file under ROOT/src (names and contents), so that any change that could change a
# picture or a sound gives the art store a fresh folder. The header is rewritten only
# when the hash changes, so an unchanged tree rebuilds nothing.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
list(SORT files)
set(all "")
foreach(f ${files})
  file(SHA256 ${ROOT}/${f} h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
set(text "// Made by cmake/content_version.cmake.\n#pragma once\n#define GOLDIRON_CONTENT_VERSION \"${version}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
