# Run by cpack on the staged install, before the package is made: the compiler's version notes
# serve no one in an installed program (strip leaves them).
include("${CPACK_BRISVAN_PROGRAMS}")
foreach(program IN LISTS installed_programs)
  set(file "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${program}")
  execute_process(COMMAND "${CPACK_BRISVAN_OBJCOPY}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "objcopy could not tidy ${file}: ${error}")
  endif()
endforeach()
