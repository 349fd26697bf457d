# cmake --install: the program in bin/, its data in share/tarnu (where the program
# looks for it, beside its bin/), and what the desktop needs to offer it for its
# files: the desktop entry, the MIME types of the document kinds and their icons.
# The prefix is the user's choice (cmake --install <build> --prefix <folder>).
install(TARGETS tarnu RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION share/tarnu)
install(FILES "${CMAKE_SOURCE_DIR}/resources/desktop/tarnu.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/resources/desktop/tarnu.xml" DESTINATION share/mime/packages)
install(FILES "${CMAKE_SOURCE_DIR}/resources/images/tarnu.svg" DESTINATION share/icons/hicolor/scalable/apps)
# The icon of each MIME type of tarnu.xml, by the name the type gives it.
foreach(_pair IN ITEMS nucleic-acid:nucleic_acid protein:protein memory-table:memory_table database:database
                       work:saved_work)
  string(REPLACE ":" ";" _pair "${_pair}")
  list(GET _pair 0 _type)
  list(GET _pair 1 _picture)
  install(FILES "${CMAKE_SOURCE_DIR}/resources/images/${_picture}.svg"
          DESTINATION share/icons/hicolor/scalable/mimetypes RENAME "application-x-tarnu-${_type}.svg")
endforeach()
