# Builds the pictures of resources/images (listed in images.txt) into the window
# layer as ":/tarnu/<kind>/<id>.svg", so the program finds them wherever it runs.
set(_images_dir "${CMAKE_SOURCE_DIR}/resources/images")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_images_dir}/images.txt")
file(STRINGS "${_images_dir}/images.txt" _image_lines REGEX "^[a-z]")
set(_image_files "")
foreach(_line IN LISTS _image_lines)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(GET _fields 0 _kind)
  list(GET _fields 1 _id)
  list(GET _fields 2 _file)
  # One file may serve several ids: each id gets its own copy under its alias.
  set(_copy "${CMAKE_BINARY_DIR}/generated/images/${_kind}/${_id}.svg")
  configure_file("${_images_dir}/${_file}" "${_copy}" COPYONLY)
  list(APPEND _image_files "${_copy}")
endforeach()
qt_add_resources(tarnu_platform_ui tarnu_images
  PREFIX "/tarnu"
  BASE "${CMAKE_BINARY_DIR}/generated/images"
  FILES ${_image_files})
