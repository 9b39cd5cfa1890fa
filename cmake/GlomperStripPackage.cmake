# Run by CPack on the staged files before it packs them: strips the game as
# Debian's own packaging does (debug sections, symbols not needed to run, the
# compilers' .comment and .note notes), which a plain strip leaves in part.
file(GLOB_RECURSE executables "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/glomper")
foreach(executable ${executables})
  if(NOT IS_DIRECTORY "${executable}")
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${executable}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
