# CMake generated Testfile for 
# Source directory: /work/main/tests/e2e
# Build directory: /work/main/work/main/build/tests/e2e
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[e2e_clock_face]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_clock_face.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_clock_face]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;12;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_punch_and_exit]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_punch_and_exit.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_punch_and_exit]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;13;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_stop_signal]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_stop_signal.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_stop_signal]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;14;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_crash_restart]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_crash_restart.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_crash_restart]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;15;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_gate_and_console]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_gate_and_console.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_gate_and_console]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;16;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_keyboard]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_keyboard.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_keyboard]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;17;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_manager_round_trip]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_manager_round_trip.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_manager_round_trip]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;18;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
add_test([=[e2e_records]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/e2e/e2e_records.sh" "/work/main/work/main/build/app/quorvel" "/work/main/work/main/build/test-artefacts" "/work/main/resources/sounds")
set_tests_properties([=[e2e_records]=] PROPERTIES  TIMEOUT "120" _BACKTRACE_TRIPLES "/work/main/tests/e2e/CMakeLists.txt;6;add_test;/work/main/tests/e2e/CMakeLists.txt;19;quorvel_add_e2e;/work/main/tests/e2e/CMakeLists.txt;0;")
