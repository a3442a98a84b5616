# Shared build settings and helpers. Every library is one folder; its
# sources are all the .cpp/.c/.S files directly in it, so adding a file
# needs no edit here.

set(ORBT_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# orbt_library(<target> <folder> [DEPS <targets...>])
function(orbt_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c ${PROJECT_SOURCE_DIR}/${folder}/*.S)
  if(NOT srcs)
    # A folder whose code has not been written yet still gives a library.
    set(empty ${CMAKE_BINARY_DIR}/empty/${target}.cpp)
    file(WRITE ${empty} "")
    set(srcs ${empty})
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX,C>:${ORBT_WARNINGS}>)
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# orbt_test(<target> <folder> [DEPS <targets...>]): one test program per
# folder of tests, run by ctest as one entry.
function(orbt_test target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${ORBT_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    ORBT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    ORBT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORBT_PYTHON="${Python3_EXECUTABLE}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  orbt_sanitized_program(${target})
  add_test(NAME ${target} COMMAND ${target})
  # The limit only catches a hang. The sanitized programs run many times
  # slower (the host tests start the program dozens of times), so they get
  # a wider one: on a busy machine the host tests took more than 900 s.
  if(ORBT_SANITIZE)
    set(limit 2400)
  else()
    set(limit 900)
  endif()
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "SDL_VIDEO_DRIVER=offscreen;SDL_AUDIO_DRIVER=dummy"
    TIMEOUT ${limit})
endfunction()

# orbt_use_routine_decls(<target>): each source of a game library or game
# test program is compiled with the generated declarations of the routines
# it names included ahead of it (see tools/gen_routines.py).
function(orbt_use_routine_decls target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^${CMAKE_BINARY_DIR}")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set_source_files_properties(${src} PROPERTIES
      COMPILE_OPTIONS "-include;${ORBT_ROUTINE_DECL_DIR}/${rel}.h")
  endforeach()
  add_dependencies(${target} orbt_routines_gen)
endfunction()

# orbt_sanitized_program(<target>): in the sanitizer build, links the
# program with cmake/keep_libraries.c; nothing in other builds.
function(orbt_sanitized_program target)
  if(TARGET orbt_keep_libraries)
    target_link_libraries(${target} PRIVATE orbt_keep_libraries)
  endif()
endfunction()
