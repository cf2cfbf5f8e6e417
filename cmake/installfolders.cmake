# `make uninstall` removes the files of CMake's install manifest and then the folders that the
# install created, once nothing is left in them; it never removes a folder that was there
# before. Which folders those are can only be seen before the install writes anything, so the
# first install rule notes them, with the DESTDIR of the install (the manifest lists the paths
# without it), in install_record.cmake next to the manifest.

# zelvora_note_new_install_folders(<folder below the prefix>...)
# Adds that first install rule; give it every folder that the later rules write into.
function(zelvora_note_new_install_folders)
  install(CODE "set(ZELVORA_INSTALL_FOLDERS \"${ARGN}\")
set(ZELVORA_BUILD_DIR \"${CMAKE_BINARY_DIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/notefolders.cmake\")")
endfunction()
