# CMake generated Testfile for 
# Source directory: /work/main/tests/access
# Build directory: /work/main/work/main/build/tests/access
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_check_password]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/access/tst_check_password")
set_tests_properties([=[tst_check_password]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/access/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/access/CMakeLists.txt;0;")
add_test([=[tst_pass_form]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/access/tst_pass_form")
set_tests_properties([=[tst_pass_form]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/access/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/access/CMakeLists.txt;0;")
add_test([=[tst_set_password]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/access/tst_set_password")
set_tests_properties([=[tst_set_password]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/access/CMakeLists.txt;3;quorvel_add_test;/work/main/tests/access/CMakeLists.txt;0;")
