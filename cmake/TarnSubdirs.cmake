# Adds every folder below the calling one that has a CMakeLists.txt of its own, so a new test or
# benchmark folder needs no edit here. Nested folders are added from here too: a folder's own
# CMakeLists.txt adds none below it.
function(tarn_add_leaf_folders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
