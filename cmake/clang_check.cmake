# The check that the game builds with clang 14 as well (Debian 12's clang, which the fuzzers
# build with; it refuses some C++20 that gcc takes): every source of the game, its engine, the
# archive tool and the fuzz targets is compiled with it, front end only (-fsyntax-only), one
# stamp file per source, so a build re-checks only what changed.
find_program(GLIMO_CLANG14 clang++-14 REQUIRED)

# The compiler's own include folders (/usr/include ...) stay out of the command line, as in the
# real build: named again with -I, they would come before the C++ library's own headers.
set(implicit_includes "")
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  string(REGEX REPLACE "([][+.*?^$()|\\\\])" "\\\\\\1" dir "${dir}")
  list(APPEND implicit_includes "${dir}")
endforeach()
list(JOIN implicit_includes "|" implicit_includes)

function(glimo_clang_check target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # Include folders and definitions as the target compiles with, its dependencies' included.
  set(includes "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^(${implicit_includes})$>>")
  set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE name)
    set(stamp ${CMAKE_BINARY_DIR}/clang-check/${name}.ok)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${GLIMO_CLANG14} -fsyntax-only -std=c++${CMAKE_CXX_STANDARD} -Wall -Wextra
              "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>" "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
              -MD -MF ${stamp}.d -MT ${stamp} ${source}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${source}
      DEPFILE ${stamp}.d
      COMMENT "Checking ${name} with clang 14"
      COMMAND_EXPAND_LISTS VERBATIM)
    set_property(GLOBAL APPEND PROPERTY GLIMO_CLANG_STAMPS ${stamp})
  endforeach()
endfunction()

# The libraries and programs of the top folder, and the fuzz targets (their replay builds).
get_property(top_targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
set(test_targets "")
if(GLIMO_TESTS)
  get_property(test_targets DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  list(FILTER test_targets INCLUDE REGEX "^fuzz_.*_replay$")
endif()
foreach(target ${top_targets} ${test_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
    glimo_clang_check(${target})
  endif()
endforeach()
get_property(stamps GLOBAL PROPERTY GLIMO_CLANG_STAMPS)
add_custom_target(clang-check ALL DEPENDS ${stamps})
