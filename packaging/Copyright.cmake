# The Debian package's machine-readable copyright file, made from LICENSE so that the licence
# text lives in one place:
#   cmake -DLICENSE=LICENSE -DOUTPUT=copyright -P Copyright.cmake
# The licence's own title and copyright line become the header fields; the rest is its text,
# each line indented by one blank and an empty line written " .", as the format wants.
foreach(var LICENSE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Copyright.cmake needs -D${var}=...")
  endif()
endforeach()

cmake_policy(SET CMP0007 NEW) # keep the empty lines in the list
file(READ "${LICENSE}" licence)
if(licence MATCHES ";")
  message(FATAL_ERROR "${LICENSE} holds a \";\", which a CMake list cannot keep")
endif()
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REPLACE "\n" ";" lines "${licence}")
list(POP_FRONT lines title)
if(NOT title STREQUAL "MIT License")
  message(FATAL_ERROR "${LICENSE} is not the MIT licence: \"${title}\"")
endif()
set(holder "")
set(text "")
foreach(line IN LISTS lines)
  if(holder STREQUAL "" AND line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder "${CMAKE_MATCH_1}")
  elseif(NOT holder STREQUAL "" AND NOT (text STREQUAL "" AND line STREQUAL ""))
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endif()
endforeach()
if(holder STREQUAL "")
  message(FATAL_ERROR "${LICENSE} names no copyright holder")
endif()

file(WRITE "${OUTPUT}"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvane

Files: *
Copyright: ${holder}
License: MIT

License: MIT
${text}")
