# vorlin_embed_files(TARGET name NAMESPACE ns HEADER path/in/build.h [INDEX] FILES files...)
# Adds a generated source to TARGET that holds the files as constant byte arrays; the header is
# included as "HEADER" (relative to the build tree, which is added to the include path).
# INDEX adds a table of the files by name, for sets whose members the code cannot name in advance
# (the set may even be empty).
function(vorlin_embed_files)
  cmake_parse_arguments(ARG "INDEX" "TARGET;NAMESPACE;HEADER" "FILES" ${ARGN})
  set(index OFF)
  if(ARG_INDEX)
    set(index ON)
  endif()
  set(output_h ${CMAKE_BINARY_DIR}/generated/${ARG_HEADER})
  get_filename_component(stem ${ARG_HEADER} NAME_WE)
  get_filename_component(dir ${output_h} DIRECTORY)
  set(output_cpp ${dir}/${stem}.cpp)
  add_custom_command(
    OUTPUT ${output_cpp} ${output_h}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_CPP=${output_cpp} -DOUTPUT_H=${output_h}
            -DHEADER_INCLUDE=${ARG_HEADER} -DNAMESPACE=${ARG_NAMESPACE} -DINDEX=${index} "-DFILES=${ARG_FILES}"
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_files_script.cmake
    DEPENDS ${ARG_FILES} ${CMAKE_SOURCE_DIR}/cmake/embed_files_script.cmake
    COMMENT "Embedding ${stem}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${output_cpp})
  target_include_directories(${ARG_TARGET} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()
