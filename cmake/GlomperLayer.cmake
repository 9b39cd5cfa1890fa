# glomper_layer(NAME SOURCES files... LINKS targets...)
# One layer of the game: a static library of its sources that links the layers
# below it. A layer whose files are still to come is an interface target that
# passes its links on, so that the layers above can name it all the same.
function(glomper_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;LINKS" ${ARGN})
  if(LAYER_SOURCES)
    add_library(${name} STATIC ${LAYER_SOURCES})
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYER_LINKS})
  endif()
endfunction()
