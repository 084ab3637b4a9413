# The DOS toolchain's old name. A build folder keeps the toolchain file it
# was first configured with, so DOS build folders made before the file
# moved to cmake/i386-dos.cmake still read this one; new ones never do.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/i386-dos.cmake)
