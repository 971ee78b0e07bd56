# vantrel_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>])
# A GoogleTest program, discovered by CTest when the tests run. Each of its tests fails once it
# runs past TIMEOUT seconds (default VANTREL_TEST_TIMEOUT), so a hang names its test instead of
# holding the whole run.
include(GoogleTest)
find_package(GTest REQUIRED)

set(VANTREL_TEST_TIMEOUT 300)

function(vantrel_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${VANTREL_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantrel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${name} vantrel_data)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${VANTREL_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()
