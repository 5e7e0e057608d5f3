# The help window's picture: the JPEG from assets/, kept in the program as a Qt resource, and its
# decoder, the program's only use of libjpeg. Included by ui/CMakeLists.txt. A library of its
# own, with Qt Gui and without the window layer, so that the decoder's tests (run under valgrind
# too) load no more than they need.
quorvane_find_package(JPEG libjpeg-dev)
quorvane_find_package(Qt6 qt6-base-dev 6.4 COMPONENTS Gui)

add_library(quorvane_jpeg STATIC ${CMAKE_CURRENT_LIST_DIR}/JpegPicture.cpp)
add_library(Quorvane::jpeg ALIAS quorvane_jpeg)
quorvane_include_root(quorvane_jpeg ui PUBLIC)
target_link_libraries(quorvane_jpeg PUBLIC Qt6::Gui PRIVATE JPEG::JPEG quorvane_options)

# :/quorvane/help-picture.jpg, stored as it is (no compression), so that the program reads the
# file's own bytes in place (ui/JpegPicture.cpp).
set(help_picture ${PROJECT_SOURCE_DIR}/assets/help-picture.jpg)
qt_add_resources(quorvane_jpeg quorvane_help_picture PREFIX /quorvane
                 BASE ${PROJECT_SOURCE_DIR}/assets FILES ${help_picture}
                 OPTIONS --no-compress
                 OUTPUT_TARGETS picture_targets)
foreach(target ${picture_targets})
  target_link_libraries(${target} PRIVATE quorvane_options)
endforeach()
# Where the embedded bytes come from, for the test that compares them with the file.
set_target_properties(quorvane_jpeg PROPERTIES QUORVANE_PICTURE_FILE ${help_picture})
