# CMake generated Testfile for 
# Source directory: /work/main/tests/core
# Build directory: /work/main/work/main/build/tests/core
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_roster_file]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_roster_file")
set_tests_properties([=[tst_roster_file]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;1;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_card_roster]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_card_roster")
set_tests_properties([=[tst_card_roster]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;2;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_text_codec]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_text_codec")
set_tests_properties([=[tst_text_codec]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;3;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_date_time_text]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_date_time_text")
set_tests_properties([=[tst_date_time_text]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;4;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_pause]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_pause")
set_tests_properties([=[tst_pause]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;5;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_time_log]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_time_log")
set_tests_properties([=[tst_time_log]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;6;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_roster_writer]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_roster_writer")
set_tests_properties([=[tst_roster_writer]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;9;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_time_log_file]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_time_log_file")
set_tests_properties([=[tst_time_log_file]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;10;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
add_test([=[tst_whole_file]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/work/main/build/tests/core/tst_whole_file")
set_tests_properties([=[tst_whole_file]=] PROPERTIES  ENVIRONMENT "QUORVEL_SOURCE_DIR=/work/main;QUORVEL_BINARY_DIR=/work/main/work/main/build;" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/cmake/QuorvelTest.cmake;12;add_test;/work/main/tests/core/CMakeLists.txt;11;quorvel_add_test;/work/main/tests/core/CMakeLists.txt;0;")
