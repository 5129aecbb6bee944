# quorvel_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [TIMEOUT <seconds>])
#
#   SOURCES  the test's source files; one executable per test file, linked with Qt Test
#            and the doubles of tests/support (quorvel_test_support)
#   LIBS     the project libraries the test links on top of those
#   ENV      further environment entries for the run, each VAR=value
#   TIMEOUT  seconds before CTest stops the run (default 120)
#
# The test runs through tests/run-isolated.sh: offscreen Qt, a fresh temporary working
# directory, a private settings location and SDL audio captured to a file every run, so
# no test sees another's files or the developer's own settings and none makes a sound.
# QUORVEL_SOURCE_DIR and QUORVEL_BINARY_DIR point at the two trees.
set(QUORVEL_TEST_RUNNER "${CMAKE_CURRENT_LIST_DIR}/../tests/run-isolated.sh")

function(quorvel_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test quorvel_test_support ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${QUORVEL_TEST_RUNNER} $<TARGET_FILE:${name}>)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QUORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUORVEL_BINARY_DIR=${PROJECT_BINARY_DIR};${ARG_ENV}")
endfunction()
