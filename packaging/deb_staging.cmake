# Run by cpack on its staging directory before it packs (CPACK_PRE_BUILD_SCRIPTS).
# Debian keeps manual pages gzipped (man reads either); -n leaves out the name
# and time, so the same page packs to the same bytes.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
if(NOT pages)
  message(FATAL_ERROR "no manual page in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${page}: ${failed}")
  endif()
endforeach()
# The program without the compiler's version notes (.comment, .note), as
# Debian's own packages are stripped; cpack has stripped its symbols already.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no program in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND "${CPACK_VESPRA_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip ${program}: ${failed}")
  endif()
endforeach()
# The package puts everything under /usr. The program finds its data beside
# its binary, so any build works; but the data directory it names as its last
# resort is that of the prefix it was configured with.
if(NOT CPACK_VESPRA_CONFIGURED_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(WARNING "this build was configured for ${CPACK_VESPRA_CONFIGURED_PREFIX}, the package installs into "
                  "${CPACK_PACKAGING_INSTALL_PREFIX}: configure with -DCMAKE_INSTALL_PREFIX=/usr for a release package")
endif()
