# CMake generated Testfile for 
# Source directory: /work/main/tests/platform
# Build directory: /work/main/work/main/build/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_settings_store]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/platform/tst_settings_store")
set_tests_properties([=[tst_settings_store]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/platform/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/platform/CMakeLists.txt;0;")
add_test([=[tst_dialogs]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/platform/tst_dialogs")
set_tests_properties([=[tst_dialogs]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/platform/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/platform/CMakeLists.txt;0;")
add_test([=[tst_printer]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/platform/tst_printer")
set_tests_properties([=[tst_printer]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/platform/CMakeLists.txt;3;quorvel_add_test;/work/main/tests/platform/CMakeLists.txt;0;")
add_test([=[tst_sound]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/platform/tst_sound")
set_tests_properties([=[tst_sound]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/platform/CMakeLists.txt;4;quorvel_add_test;/work/main/tests/platform/CMakeLists.txt;0;")
add_test([=[tst_cups_print]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/support/private-cupsd.sh" "run" "/work/main/work/main/build/tests/platform/tst_cups_print")
set_tests_properties([=[tst_cups_print]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/main/tests/platform/CMakeLists.txt;9;add_test;/work/main/tests/platform/CMakeLists.txt;0;")
