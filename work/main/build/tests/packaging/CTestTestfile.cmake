# CMake generated Testfile for 
# Source directory: /work/main/tests/packaging
# Build directory: /work/main/work/main/build/tests/packaging
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[package_deb]=] "/work/main/cmake/../tests/run-isolated.sh" "/work/main/tests/packaging/test_package.sh" "/work/main/work/main/build" "/work/main/work/main/build/test-artefacts")
set_tests_properties([=[package_deb]=] PROPERTIES  TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/packaging/CMakeLists.txt;2;add_test;/work/main/tests/packaging/CMakeLists.txt;0;")
