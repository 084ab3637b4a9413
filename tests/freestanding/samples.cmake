# Code that the freestanding check must accept or reject, built by the
# tests' DOS project (tests/dos/programs) like the core, target
# freestanding_NAME for NAME.cpp, only when freestanding_selftest.sh asks
# for it.
file(GLOB samples CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
foreach(sample ${samples})
  get_filename_component(name ${sample} NAME_WE)
  add_library(freestanding_${name} OBJECT EXCLUDE_FROM_ALL ${sample})
  dos_objects_list(freestanding_${name})
endforeach()
