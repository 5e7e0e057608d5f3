# Turns a file into a C++ byte array, so that the program carries it inside (a picture, an icon):
#   cmake -DINPUT=picture.jpg -DOUTPUT=picture.cpp -DNAME=HelpPicture -P EmbedFile.cmake
# defines quorvane::<NAME>Bytes (the bytes) and quorvane::<NAME>Size (their count).
foreach(var INPUT OUTPUT NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedFile.cmake needs -D${var}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
# Sixteen bytes a line, each as "0x4a,".
set(bytes "")
foreach(start RANGE 0 ${digits} 32)
  string(SUBSTRING "${hex}" ${start} 32 line)
  if(NOT line STREQUAL "")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
    string(APPEND bytes "    ${line}\n")
  endif()
endforeach()
get_filename_component(source_name "${INPUT}" NAME)

file(WRITE "${OUTPUT}"
"// Made from ${source_name} by EmbedFile.cmake when the program is built; edit the source instead.
#include <cstddef>

namespace quorvane {

extern const unsigned char ${NAME}Bytes[] = {
${bytes}};
extern const std::size_t ${NAME}Size = sizeof ${NAME}Bytes;

} // namespace quorvane
")
