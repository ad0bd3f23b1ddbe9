# Helpers shared by the folder CMakeLists files.

# Every .cpp under a folder (recursively) becomes part of that folder's library,
# so adding a source file never needs an edit here.
function(tarvolen_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Writes `content` to `path` only when the file does not hold it already, so that a
# configure with nothing changed leaves every generated source untouched and the
# next build finds nothing to recompile or relink.
function(tarvolen_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

# One static library per application room: tv_<name> from every .cpp under the
# folder <name> (or under DIR), less the EXCLUDE files, or from exactly the SOURCES
# given. A room without sources yet gets an empty stub source. The library names
# its lower neighbours itself with target_link_libraries (see the root CMakeLists).
function(tarvolen_app_library name)
  cmake_parse_arguments(arg "" "DIR" "SOURCES;EXCLUDE" ${ARGN})
  if(NOT arg_DIR)
    set(arg_DIR "${name}")
  endif()
  if(arg_SOURCES)
    set(srcs "")
    foreach(s ${arg_SOURCES})
      list(APPEND srcs "${CMAKE_SOURCE_DIR}/${s}")
    endforeach()
  else()
    tarvolen_sources(srcs "${CMAKE_SOURCE_DIR}/${arg_DIR}")
    foreach(s ${arg_EXCLUDE})
      list(REMOVE_ITEM srcs "${CMAKE_SOURCE_DIR}/${s}")
    endforeach()
  endif()
  if(NOT srcs)
    set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp")
    tarvolen_write_if_changed("${stub}" "// ${name} has no sources yet\n")
    set(srcs "${stub}")
  endif()
  add_library(tv_${name} STATIC ${srcs})
  target_include_directories(tv_${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(tv_${name} PRIVATE ${TARVOLEN_WARNINGS})
endfunction()

# Reads the words after "// TAG:" on the first lines of a source into a list.
function(tarvolen_source_tag out file tag)
  file(STRINGS "${file}" lines LIMIT_COUNT 10 REGEX "${tag}:")
  set(words "")
  foreach(l ${lines})
    string(REGEX REPLACE ".*${tag}:[ ]*" "" l "${l}")
    string(REPLACE " " ";" l "${l}")
    list(APPEND words ${l})
  endforeach()
  set(${out} ${words} PARENT_SCOPE)
endfunction()

# Reads "// ctest-label: a b" from the first lines of a test source.
function(tarvolen_test_labels out file)
  tarvolen_source_tag(words "${file}" "ctest-label")
  set(${out} ${words} PARENT_SCOPE)
endfunction()

# Reads "// ctest-fixtures: a b" (CTest fixtures the tests of a file need, such as
# a built guide package) from the first lines of a test source.
function(tarvolen_test_fixtures out file)
  tarvolen_source_tag(words "${file}" "ctest-fixtures")
  set(${out} ${words} PARENT_SCOPE)
endfunction()

# Reads "// link-libraries: a b" (further libraries a test or benchmark program
# links, such as a tool's library) from the first lines of a source.
function(tarvolen_source_links out file)
  tarvolen_source_tag(words "${file}" "link-libraries")
  set(${out} ${words} PARENT_SCOPE)
endfunction()
