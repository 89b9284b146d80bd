# Helpers shared by every folder's CMakeLists.

# The precompiled header every library and test uses: the Qt headers nearly
# every source includes, nothing heavy beyond them.
set(PDFORVEL_PCH_HEADERS
  <QtCore/QObject>
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QVariant>
  <QtCore/QList>
  <QtCore/QHash>
  <QtCore/QMap>
  <QtCore/QByteArray>
  <QtCore/QRectF>
  <QtCore/QPointF>
  <QtCore/QSizeF>
  <memory>
  <functional>
  <vector>
  <string>
)

# pdforvel_add_library(NAME DEPS...): one static library from every source in
# the calling folder, so adding a class is adding its two files.
function(pdforvel_add_library name)
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} PRIVATE ${PDFORVEL_PCH_HEADERS})
  else()
    # A folder whose classes are still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# pdforvel_add_tests(DEPS...): one test program per *Test.cpp in the calling
# folder, each linked with the shared test main, its tests discovered by CTest.
function(pdforvel_add_tests)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(test_source ${tests})
    get_filename_component(base ${test_source} NAME_WE)
    set(target test_${prefix}_${base})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE test_support ${ARGN})
    target_precompile_headers(${target} REUSE_FROM test_support)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endforeach()
endfunction()
