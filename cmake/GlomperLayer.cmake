# glomper_fortify(TARGET): the C library's checked string and memory calls
# (_FORTIFY_SOURCE), where the build optimises, which they need; not in the
# sanitizer build, whose own checks they would stand in front of.
function(glomper_fortify target)
  if(NOT GLOMPER_SANITIZE)
    target_compile_definitions(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
endfunction()

# glomper_layer(NAME SOURCES files... LINKS targets...)
# One layer of the game: a static library of its sources that links the layers
# below it. A layer whose files are still to come is an interface target that
# passes its links on, so that the layers above can name it all the same.
function(glomper_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
  if(LAYER_SOURCES)
    add_library(${name} STATIC ${LAYER_SOURCES})
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
    glomper_fortify(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYER_LINKS})
  endif()
endfunction()
