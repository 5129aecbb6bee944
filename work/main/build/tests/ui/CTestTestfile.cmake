# CMake generated Testfile for 
# Source directory: /work/main/tests/ui
# Build directory: /work/main/work/main/build/tests/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_ui_pieces]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/ui/tst_ui_pieces")
set_tests_properties([=[tst_ui_pieces]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/ui/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/ui/CMakeLists.txt;0;")
add_test([=[tst_window_test]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/ui/tst_window_test")
set_tests_properties([=[tst_window_test]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/ui/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/ui/CMakeLists.txt;0;")
