# Runs at install time, before any file is written (see installfolders.cmake). Writes
# install_record.cmake beside CMake's install manifest (both carry the component's name when one
# component is installed): the DESTDIR of this install, and every folder the install is about
# to create, that is, for each destination folder, itself and its parents up to the first that
# exists. Folders noted by an earlier install that still exist stay noted, so reinstalling over
# an install keeps them.
if(CMAKE_INSTALL_COMPONENT)
  set(record "${ZELVORA_BUILD_DIR}/install_record_${CMAKE_INSTALL_COMPONENT}.cmake")
else()
  set(record "${ZELVORA_BUILD_DIR}/install_record.cmake")
endif()

set(noted "")
if(EXISTS "${record}")
  include("${record}")
  foreach(folder IN LISTS created_folders)
    if(IS_DIRECTORY "${folder}")
      list(APPEND noted "${folder}")
    endif()
  endforeach()
endif()

foreach(relative IN LISTS ZELVORA_INSTALL_FOLDERS)
  cmake_path(SET folder NORMALIZE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${relative}")
  string(REGEX REPLACE "(.)/+$" "\\1" folder "${folder}")
  while(NOT EXISTS "${folder}")
    list(APPEND noted "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES noted)

file(WRITE "${record}" "# Written by the last install, read by `make uninstall`.
set(installed_destdir \"$ENV{DESTDIR}\")
set(created_folders \"${noted}\")
")
