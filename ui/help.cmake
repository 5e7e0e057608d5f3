# The help window's picture: the JPEG from assets/, turned into a byte array when the program is
# built, and its decoder, the program's only use of libjpeg. Included by ui/CMakeLists.txt.
find_package(JPEG REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)

set(help_picture ${PROJECT_SOURCE_DIR}/assets/help-picture.jpg)
quorvane_embed_file(HelpPicture ${help_picture} help_picture_source)

add_library(quorvane_jpeg STATIC ${CMAKE_CURRENT_LIST_DIR}/JpegPicture.cpp ${help_picture_source})
add_library(Quorvane::jpeg ALIAS quorvane_jpeg)
quorvane_include_root(quorvane_jpeg ui PUBLIC)
target_link_libraries(quorvane_jpeg PUBLIC Qt6::Gui PRIVATE JPEG::JPEG quorvane_options)
# Where the embedded bytes come from, for the test that compares them with the file.
set_target_properties(quorvane_jpeg PROPERTIES QUORVANE_PICTURE_FILE ${help_picture})
