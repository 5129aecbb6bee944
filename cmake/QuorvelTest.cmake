# quorvel_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <s>] [GUI])
#
# One executable per test file. Every run gets offscreen Qt, a fresh temporary working
# directory and a private settings location, so no test sees another's files or the
# developer's own settings. GUILESS tests are the same; the flag only documents intent.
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
