# cmake -DSOURCE=<resources folder> -DTARGET=<program folder> -P CopyResources.cmake
foreach(item m.xlsx skins help)
  if(EXISTS ${SOURCE}/${item})
    file(COPY ${SOURCE}/${item} DESTINATION ${TARGET})
  endif()
endforeach()
