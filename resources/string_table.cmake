# Embeds resources/string_table.txt into the program as one text constant.
set(_table "${CMAKE_SOURCE_DIR}/resources/string_table.txt")
set(_out "${CMAKE_BINARY_DIR}/generated/string_table_data.cpp")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_table}")
file(READ "${_table}" _text)
file(CONFIGURE OUTPUT "${_out}" CONTENT
"// Generated from resources/string_table.txt; edit that file.\nextern const char* const kStringTableText;\nconst char* const kStringTableText = R\"TARNU_STRINGS(@_text@)TARNU_STRINGS\";\n" @ONLY)
list(APPEND TARNU_LAYER_EXTRA_SOURCES_tarnu_resources "${_out}")
