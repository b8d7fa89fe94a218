# Run by CPack on the staged files before they are packed, to make of them what Debian's own helpers
# would: the program stripped of symbols and build notes, manual pages and the changelog compressed
# without names or times in the gzip header, so the package is the same on every build.
file(GLOB ohjelmat ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/* ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*)
foreach(ohjelma ${ohjelmat})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded ${ohjelma}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE pakattavat
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.6
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/quindo/changelog)
foreach(tiedosto ${pakattavat})
  execute_process(COMMAND gzip -9n ${tiedosto} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
