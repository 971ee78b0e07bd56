# vantrel_test(<name> SOURCES <files...> LIBS <targets...>)
# A GoogleTest program, discovered by CTest when the tests run.
include(GoogleTest)
find_package(GTest REQUIRED)

function(vantrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantrel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${name} vantrel_data)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${VANTREL_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
