# The DOS programs of the DOS suites, built by the tests' DOS project
# (programs/) like the program itself, into build/tests/dos: one line a
# program.
set(DOS_OUTPUT_DIR ${CLKSYNC_DOS_OUTPUT}/tests/dos)
dos_program(SETSPY.COM setspy.cpp setspy_hook.S)
dos_program(SCRDUMP.COM scrdump.cpp)
dos_program(SETDATE.COM setdate.cpp)
dos_program(TICKWAIT.COM tickwait.cpp)
dos_program(CLKREGS.COM clkregs.cpp)
# FLOATS.COM: the soft-float filter, with the .COM's own 16-bit soft-float.
dos_program(FLOATS.COM floats.cpp)
# UNPDUMP.COM: the program packed behind the tests' variant of the
# unpacker, which writes what it rebuilt instead of running it.
dos_unpacker(UNPDUMP.BIN UNPACK_DUMP)
dos_packed(UNPDUMP.COM UNPDUMP.BIN ${CLKSYNC_UNP})

# floats32: the same filter and soft-float source as 32-bit code, a Linux
# program with no library (the host has none for 32-bit code), for the
# host's tests to run millions of operations through.
add_executable(floats32 ${CMAKE_CURRENT_LIST_DIR}/floats.cpp ${CLKSYNC_ROOT}/platform/dos/softfloat.S)
target_compile_options(floats32 PRIVATE -m32)
target_compile_definitions(floats32 PRIVATE SOFTFLOAT_HOST32)
target_link_options(floats32 PRIVATE -m32)
set_target_properties(floats32 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DOS_OUTPUT_DIR})
