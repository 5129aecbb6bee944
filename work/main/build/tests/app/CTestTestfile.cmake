# CMake generated Testfile for 
# Source directory: /work/main/tests/app
# Build directory: /work/main/work/main/build/tests/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_accessibility]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/app/tst_accessibility")
set_tests_properties([=[tst_accessibility]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/app/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/app/CMakeLists.txt;0;")
