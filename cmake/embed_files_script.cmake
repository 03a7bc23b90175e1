# Script run at build time: writes a C++ source and header that hold files as constant byte arrays.
#   cmake -DOUTPUT_CPP=... -DOUTPUT_H=... -DNAMESPACE=... -DFILES="a;b" -P embed_files_script.cmake
# Each file becomes `extern const unsigned char <stem>_<ext>[]` and `<stem>_<ext>_size`.
set(header "// Generated from the files it names; do not edit.\n#pragma once\n\n#include <cstddef>\n\nnamespace ${NAMESPACE} {\n\n")
set(source "// Generated from the files it names; do not edit.\n#include \"${HEADER_INCLUDE}\"\n\nnamespace ${NAMESPACE} {\n\n")
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  string(MAKE_C_IDENTIFIER ${name} symbol)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Forty bytes a line keeps the generated file readable in a diff viewer.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){40})" "\\1\n    " bytes "${bytes}")
  string(APPEND header "extern const unsigned char ${symbol}[];\nextern const std::size_t ${symbol}_size;\n")
  string(APPEND source "// ${name}\nextern const unsigned char ${symbol}[] = {\n    ${bytes}\n};\nextern const std::size_t ${symbol}_size = ${size};\n\n")
endforeach()
string(APPEND header "\n}  // namespace ${NAMESPACE}\n")
string(APPEND source "}  // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT_H}.tmp "${header}")
file(WRITE ${OUTPUT_CPP}.tmp "${source}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT_H}.tmp ${OUTPUT_H})
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT_CPP}.tmp ${OUTPUT_CPP})
file(REMOVE ${OUTPUT_H}.tmp ${OUTPUT_CPP}.tmp)
