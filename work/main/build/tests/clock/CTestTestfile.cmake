# CMake generated Testfile for 
# Source directory: /work/main/tests/clock
# Build directory: /work/main/work/main/build/tests/clock
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_form1]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/clock/tst_form1")
set_tests_properties([=[tst_form1]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/clock/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/clock/CMakeLists.txt;0;")
add_test([=[tst_manual_punch]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/clock/tst_manual_punch")
set_tests_properties([=[tst_manual_punch]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/clock/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/clock/CMakeLists.txt;0;")
add_test([=[tst_about_box]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/clock/tst_about_box")
set_tests_properties([=[tst_about_box]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/clock/CMakeLists.txt;3;quorvel_add_test;/work/main/tests/clock/CMakeLists.txt;0;")
add_test([=[tst_punch]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/clock/tst_punch")
set_tests_properties([=[tst_punch]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/clock/CMakeLists.txt;4;quorvel_add_test;/work/main/tests/clock/CMakeLists.txt;0;")
add_test([=[tst_main_menu]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/clock/tst_main_menu")
set_tests_properties([=[tst_main_menu]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/clock/CMakeLists.txt;5;quorvel_add_test;/work/main/tests/clock/CMakeLists.txt;0;")
