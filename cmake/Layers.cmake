# The layers of the program, each a static library of its own folder, linked in the layer order:
#
#   device  <-  header  <-  generate  <-  cli, ui
#   fileio  <-  header
#
# A layer's include root holds its own folder and nothing else (a link to it in the build
# tree), and a layer sees only the roots of the layers it links. So `#include "ui/MainWindow.h"` in
# header/ or `#include "generate/SourceFrame.h"` in header/ fails to build: the build itself keeps
# the order.

# quorvane_include_root(TARGET FOLDER SCOPE): TARGET finds "FOLDER/..." and nothing beside it.
function(quorvane_include_root target folder scope)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# quorvane_layer(FOLDER SOURCES files... [BELOW layers...]): the library quorvane_FOLDER, also
# known as Quorvane::FOLDER, of FOLDER's sources, linked to the layers below it.
function(quorvane_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BELOW")
  add_library(quorvane_${folder} STATIC ${arg_SOURCES})
  add_library(Quorvane::${folder} ALIAS quorvane_${folder})
  quorvane_include_root(quorvane_${folder} ${folder} PUBLIC)
  target_link_libraries(quorvane_${folder} PUBLIC ${arg_BELOW} PRIVATE quorvane_options)
endfunction()

# quorvane_small_code(TARGET): TARGET optimized for size where the build optimizes at all. For the
# code that runs once a call on a few short strings (the frame, the notes, the option parser and
# the file writer), whose pages a program maps at start; not for the header scanner, whose speed
# on a large header counts.
function(quorvane_small_code target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()

# Every target built from our sources must link quorvane_options: it carries the warnings and,
# in a sanitizer build, the instrumentation, which a test or a program without it would miss.
function(quorvane_check_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT "quorvane_options" IN_LIST links)
        message(FATAL_ERROR "${target} does not link quorvane_options")
      endif()
      # A name of ours that is no target would go to the linker as a system library.
      foreach(link ${links})
        if(link MATCHES "^quorvane_" AND NOT TARGET ${link})
          message(FATAL_ERROR "${target} links ${link}, which is no target")
        endif()
      endforeach()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    quorvane_check_options(${subdir})
  endforeach()
endfunction()
