# CMake generated Testfile for 
# Source directory: /work/main/tests/console
# Build directory: /work/main/work/main/build/tests/console
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_console]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/console/tst_console")
set_tests_properties([=[tst_console]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/console/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/console/CMakeLists.txt;0;")
add_test([=[tst_console_employees]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/console/tst_console_employees")
set_tests_properties([=[tst_console_employees]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/console/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/console/CMakeLists.txt;0;")
add_test([=[tst_console_time_log]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/console/tst_console_time_log")
set_tests_properties([=[tst_console_time_log]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/console/CMakeLists.txt;3;quorvel_add_test;/work/main/tests/console/CMakeLists.txt;0;")
