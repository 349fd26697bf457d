# tarnu_add_layer(<target> <folder> [deps...])
# Builds one layer folder into a static library. A folder that holds no source yet
# becomes an interface target, so the layers above can already name it.
function(tarnu_add_layer target dir)
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*/*.cpp")
  file(GLOB generators CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cmake")
  foreach(gen IN LISTS generators)
    include(${gen})
  endforeach()
  if(sources OR TARNU_LAYER_EXTRA_SOURCES_${target})
    add_library(${target} STATIC ${sources} ${TARNU_LAYER_EXTRA_SOURCES_${target}})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARGN})
    if(dir MATCHES "^platform/ui")
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# tarnu_add_test_suite(<name> <folder> [deps...])
# One test executable per layer folder, cases discovered by ctest.
function(tarnu_add_test_suite name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TARNU_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${TARNU_TEST_ENV}")
endfunction()
