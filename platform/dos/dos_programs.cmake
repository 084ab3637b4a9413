# What every DOS project builds its programs with, for the program's own
# project (CMakeLists.txt beside this file) and for the DOS programs of the
# tests (tests/dos/programs): the platform's and the core's objects, and
# the functions that make a .COM of them. Include it from a project
# configured with cmake/i386-dos.cmake; it needs CLKSYNC_COMPCOM, the host's
# packer, and each program goes into DOS_OUTPUT_DIR as set where it is
# declared.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
get_filename_component(CLKSYNC_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include_directories(${CLKSYNC_ROOT})

set(CLKSYNC_COMPCOM "" CACHE FILEPATH "The host's packer, built from pack/compcom.cpp")
if(NOT CLKSYNC_COMPCOM)
  message(FATAL_ERROR "CLKSYNC_COMPCOM must name the packer (target compcom of the top-level build)")
endif()

# The programs and their objects. Every DOS program links the platform's
# objects; the link drops what a program does not call.
file(GLOB DOS_PLATFORM_SOURCES CONFIGURE_DEPENDS
     ${CLKSYNC_ROOT}/platform/dos/*.cpp ${CLKSYNC_ROOT}/platform/dos/*.S)
add_library(dos_platform OBJECT ${DOS_PLATFORM_SOURCES})
include(${CLKSYNC_ROOT}/cmake/core_sources.cmake)
add_library(dos_core OBJECT ${CLKSYNC_CORE_SOURCES})

# dos_objects_list(<target>): <target>.objects in the build folder names
# the target's objects, one a line, for the checks that inspect them.
function(dos_objects_list target)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/${target}.objects
       CONTENT "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
endfunction()

# dos_image(<file> <linker script> <source>...): the flat binary <file> in
# DOS_OUTPUT_DIR, with <file>.elf and <file>.map beside it; its target is
# <file> made an identifier (CLKSYNC.UNP: CLKSYNC_UNP). Sources are
# relative to the calling file.
function(dos_image file script)
  string(MAKE_C_IDENTIFIER ${file} target)
  set(sources)
  foreach(src ${ARGN})
    if(NOT src MATCHES "^\\$<")
      get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
    endif()
    list(APPEND sources ${src})
  endforeach()
  set(path ${DOS_OUTPUT_DIR}/${file})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${file} SUFFIX .elf RUNTIME_OUTPUT_DIRECTORY ${DOS_OUTPUT_DIR}
    LINK_DEPENDS ${script} DOS_FILE ${path})
  target_link_options(${target} PRIVATE -Wl,-T,${script} -Wl,-Map,${path}.map)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary ${path}.elf ${path}
    BYPRODUCTS ${path} VERBATIM)
endfunction()

# dos_program(<file> <source>...): a .COM (or the flat image of one) of the
# platform's objects and the sources.
function(dos_program file)
  dos_image(${file} ${CLKSYNC_ROOT}/platform/dos/com.ld
            $<TARGET_OBJECTS:dos_platform> ${ARGN})
endfunction()

# dos_unpacker(<file> [<definition>...]): the unpacker that heads a packed
# .COM, as a flat binary at 100h.
function(dos_unpacker file)
  dos_image(${file} ${CLKSYNC_ROOT}/platform/dos/pack/unpack.ld
            ${CLKSYNC_ROOT}/platform/dos/pack/unpack.S)
  string(MAKE_C_IDENTIFIER ${file} target)
  target_compile_definitions(${target} PRIVATE ${ARGN})
endfunction()

# dos_packed(<file> <unpacker file> <image file>): a packed .COM, the image
# behind the unpacker. compcom, a host program, packs. The image is one of
# this project's programs, or the absolute path of one built elsewhere.
function(dos_packed file unpacker image)
  string(MAKE_C_IDENTIFIER ${unpacker} unpacker)
  string(MAKE_C_IDENTIFIER ${file} target)
  if(IS_ABSOLUTE ${image})
    set(image_file ${image})
  else()
    string(MAKE_C_IDENTIFIER ${image} image)
    set(image_file $<TARGET_PROPERTY:${image},DOS_FILE>)
  endif()
  set(path ${DOS_OUTPUT_DIR}/${file})
  add_custom_command(OUTPUT ${path}
    COMMAND ${CLKSYNC_COMPCOM} $<TARGET_PROPERTY:${unpacker},DOS_FILE>
            ${image_file} ${path}
    DEPENDS ${unpacker} ${image} ${CLKSYNC_COMPCOM}
    COMMENT "DOS packed program ${file}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${path})
endfunction()

