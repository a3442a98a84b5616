# Shared build settings and helpers. Every library is one folder; its
# sources are all the .cpp/.c/.S files directly in it and in its subfolders
# one level down, so adding a file needs no edit here.

set(ORBT_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# orbt_folder_sources(<var> <folder> <extensions...>): the files with these
# extensions directly in the folder and in its subfolders one level down
# (a file deeper down is no source of the folder's target).
function(orbt_folder_sources var folder)
  set(patterns)
  foreach(ext ${ARGN})
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.${ext} ${PROJECT_SOURCE_DIR}/${folder}/*/*.${ext})
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()

# orbt_library(<target> <folder> [DEPS <targets...>])
function(orbt_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  orbt_folder_sources(srcs ${folder} cpp c S)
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
# folder of tests (its subfolders one level down included), run by ctest as
# one entry. Its sources share a precompiled tests/kit/pch.h, built with the
# program's own flags.
function(orbt_test target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  orbt_folder_sources(srcs ${folder} cpp)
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
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/kit/pch.h)
  # GCC before 13 leaves the "#pragma GCC diagnostic" lines of a header out
  # of its precompiled form, libstdc++'s among them: those that keep its
  # string copies from being reported as out of bounds. Its false reports
  # then land in the tests, so the tests go without those three warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # The tests' own code is built at -O1, which compiles it about a fifth
  # faster than -O2; the code under test keeps -O2 in its libraries. As in
  # the sanitized build (which is -O1 throughout), sibling calls stay on:
  # the tests of the native stack need a test routine's jump to another
  # routine to be a tail call, and a test's copy of an inline function from
  # the project's headers (m68k_call) may be the one the linker keeps for
  # the game's own calls. GCC makes no sibling calls at -Og or -O0, Clang
  # none below -O2, so with Clang the tests keep the libraries' -O2.
  if(NOT ORBT_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:-O1;-foptimize-sibling-calls>")
  endif()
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
  # No display and no sound device: SDL's offscreen video and dummy audio
  # drivers. The host tests choose the same when run by hand without them
  # (tests/kit/sdl_drivers.cpp).
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "SDL_VIDEO_DRIVER=offscreen;SDL_AUDIO_DRIVER=dummy"
    TIMEOUT ${limit})
endfunction()

# orbt_use_routine_decls(<target>): each source of a game library or game
# test program is compiled with the generated declarations of the routines
# it names included ahead of it (see tools/gen_routines.py).
#
# GCC uses a precompiled header only when it is the first thing included,
# but CMake puts its include of a target's precompiled header after a
# source's own options, where GCC silently parses it as text. So with GCC a
# test program's sources include the header CMake generates for the target
# (cmake_pch.hxx, whose .gch lies beside it) first, ahead of the
# declarations; CMake's own include of it at the end of the line then finds
# everything behind the include guard of tests/kit/pch.h. (Clang loads a
# precompiled header ahead of every included file wherever it is named.)
function(orbt_use_routine_decls target)
  set(pch)
  get_target_property(pch_headers ${target} PRECOMPILE_HEADERS)
  if(pch_headers AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    get_target_property(bin ${target} BINARY_DIR)
    set(pch "-Winvalid-pch;-include;${bin}/CMakeFiles/${target}.dir/cmake_pch.hxx;")
  endif()
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^${CMAKE_BINARY_DIR}")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    set_source_files_properties(${src} PROPERTIES
      COMPILE_OPTIONS "${pch}-include;${ORBT_ROUTINE_DECL_DIR}/${rel}.h")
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
