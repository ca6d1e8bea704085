# Build-time content generators.
#
# A generator is a program of tools/ that writes files into ${ORMEL_GEN_DIR}, laid out like the
# data file: ${ORMEL_GEN_DIR}/Graphics/Kursor.tga, ${ORMEL_GEN_DIR}/Sounds/shot.wav, ...
# content/CMakeLists.txt packs content/data/ and ${ORMEL_GEN_DIR} together into data.dat.
#
#   ormel_add_generator(<name> COMMAND <cmd> [args...] [DEPENDS <files or targets>...])
#
# The command runs in ${ORMEL_GEN_DIR}; it is re-run when its DEPENDS change. The packer
# depends on every generator through the global properties ORMEL_CONTENT_TARGETS (order) and
# ORMEL_CONTENT_STAMPS (timestamps). Use the tool's
# target name as the command (CMake substitutes the built binary).
function(ormel_add_generator name)
  cmake_parse_arguments(GEN "" "" "COMMAND;DEPENDS" ${ARGN})
  set(stamp ${CMAKE_BINARY_DIR}/gen-stamps/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORMEL_GEN_DIR}
    COMMAND ${GEN_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    WORKING_DIRECTORY ${ORMEL_GEN_DIR}
    DEPENDS ${GEN_DEPENDS}
    COMMENT "Generating content: ${name}"
    VERBATIM)
  # Custom-command outputs are only visible in their own folder: the packer depends on this
  # target for the order and on the stamp for the timestamps.
  add_custom_target(gen_${name} DEPENDS ${stamp})
  set_property(GLOBAL APPEND PROPERTY ORMEL_CONTENT_STAMPS ${stamp})
  set_property(GLOBAL APPEND PROPERTY ORMEL_CONTENT_TARGETS gen_${name})
endfunction()
