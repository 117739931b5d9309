# Embeds text files into the binary as string_views, looked up by file stem.
function(goldiron_embed target)
  cmake_parse_arguments(E "" "OUTPUT" "FILES" ${ARGN})
  add_custom_command(
    OUTPUT ${E_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DOUT=${E_OUTPUT} "-DFILES=${E_FILES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_run.cmake
    DEPENDS ${E_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_run.cmake
    COMMENT "Embedding packaged text resources"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${E_OUTPUT})
endfunction()
