# The program and the date-time library: one source for every target. The
# host build, the DOS project and the fuzzers each include this file and
# build CLKSYNC_CORE_SOURCES with their own flags.
get_filename_component(core_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB CLKSYNC_CORE_SOURCES CONFIGURE_DEPENDS
     ${core_root}/app/*.cpp ${core_root}/datetime/*.cpp)
