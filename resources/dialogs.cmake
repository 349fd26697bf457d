# Embeds resources/dialogs.txt (the dialog templates) into the program as one text constant.
set(_dialogs "${CMAKE_SOURCE_DIR}/resources/dialogs.txt")
set(_dialogs_out "${CMAKE_BINARY_DIR}/generated/dialog_templates_data.cpp")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_dialogs}")
file(READ "${_dialogs}" _dialogs_text)
file(CONFIGURE OUTPUT "${_dialogs_out}" CONTENT
"// Generated from resources/dialogs.txt; edit that file.\nextern const char* const kDialogTemplateText;\nconst char* const kDialogTemplateText = R\"TARNU_DIALOGS(@_dialogs_text@)TARNU_DIALOGS\";\n" @ONLY)
list(APPEND TARNU_LAYER_EXTRA_SOURCES_tarnu_resources "${_dialogs_out}")
