# CMake generated Testfile for 
# Source directory: /work/main/tests/records
# Build directory: /work/main/work/main/build/tests/records
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_record_file]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/records/tst_record_file")
set_tests_properties([=[tst_record_file]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/records/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/records/CMakeLists.txt;0;")
add_test([=[tst_records_window]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/records/tst_records_window")
set_tests_properties([=[tst_records_window]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/records/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/records/CMakeLists.txt;0;")
