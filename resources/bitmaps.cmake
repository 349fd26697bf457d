# Embeds the bitmap resources (resources/bitmaps/<id>.svg) into the program as SVG texts.
file(GLOB _bitmaps CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/bitmaps/*.svg")
set(_bitmaps_out "${CMAKE_BINARY_DIR}/generated/bitmap_resources_data.cpp")
set(_bitmaps_entries "")
foreach(_svg IN LISTS _bitmaps)
  get_filename_component(_id "${_svg}" NAME_WE)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_svg}")
  file(READ "${_svg}" _svg_text)
  string(APPEND _bitmaps_entries "    {${_id}u, R\"TARNU_SVG(${_svg_text})TARNU_SVG\"},\n")
endforeach()
file(CONFIGURE OUTPUT "${_bitmaps_out}" CONTENT
"// Generated from resources/bitmaps/*.svg; edit those files.\nconst char* FindEmbeddedBitmap(unsigned int id);\nnamespace {\nstruct EmbeddedBitmap {\n    unsigned int id;\n    const char* text;\n};\nconst EmbeddedBitmap kEmbeddedBitmaps[] = {\n@_bitmaps_entries@    {0u, nullptr},\n};\n}  // namespace\nconst char* FindEmbeddedBitmap(unsigned int id) {\n    for (const EmbeddedBitmap& bitmap : kEmbeddedBitmaps)\n        if (bitmap.text && bitmap.id == id)\n            return bitmap.text;\n    return nullptr;\n}\n" @ONLY)
list(APPEND TARNU_LAYER_EXTRA_SOURCES_tarnu_resources "${_bitmaps_out}")
