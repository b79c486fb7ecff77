# Run by the install before it installs any file: appends to
# VARNOCK_FOLDER_RECORD each folder of VARNOCK_INSTALL_FOLDERS (relative to
# the prefix) that does not exist yet, and each missing folder above it, so
# that scripts/uninstall removes the folders the install made and no other.
foreach(folder IN LISTS VARNOCK_INSTALL_FOLDERS)
  set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}")
  while(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
    file(APPEND "${VARNOCK_FOLDER_RECORD}" "${path}\n")
    get_filename_component(parent "${path}" DIRECTORY)
    if(parent STREQUAL "" OR parent STREQUAL path)
      break()
    endif()
    set(path "${parent}")
  endwhile()
endforeach()
