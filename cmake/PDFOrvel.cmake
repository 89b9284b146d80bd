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

# One precompiled header for every library, made once by this target and
# reused by the others (their flags are the same; what differs, the Qt
# modules' definitions, is not read by these headers).
function(pdforvel_add_precompiled_header)
  file(WRITE ${PROJECT_BINARY_DIR}/pdforvel_pch.cpp "")
  add_library(pdforvel_pch STATIC ${PROJECT_BINARY_DIR}/pdforvel_pch.cpp)
  target_link_libraries(pdforvel_pch PRIVATE Qt6::Core)
  target_precompile_headers(pdforvel_pch PRIVATE ${PDFORVEL_PCH_HEADERS})
endfunction()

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
    target_precompile_headers(${name} REUSE_FROM pdforvel_pch)
  else()
    # A folder whose classes are still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# pdforvel_add_tests(DEPS...): one test program for the calling folder,
# test_<folder>, from every *Test.cpp in it and the shared test main. CTest
# knows each test by name, so `ctest -R` picks single tests and runs them in
# parallel, each in a process of its own. The files share one program: their
# helpers live in anonymous namespaces and their suite names are unique.
function(pdforvel_add_tests)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder "${rel}")
  set(target test_${folder})
  add_executable(${target} ${tests})
  target_link_libraries(${target} PRIVATE test_support ${ARGN})
  target_precompile_headers(${target} REUSE_FROM test_support)
  # NO_PRETTY_VALUES: a parameterised test is named by its suffix alone,
  # without the printed parameter that would follow it.
  gtest_discover_tests(${target}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${PDFORVEL_SANITIZER_TEST_PROPERTIES} TIMEOUT 600)
  # The sweeps over every file of the corpus, instantiated as "Corpus/…",
  # carry the label "corpus" (the Makefile runs them in one locale only).
  # The tests are known once discovered, so this runs after the discovery.
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${labels}
    "foreach(test IN LISTS ${target}_TESTS)\n"
    "  if(test MATCHES \"^Corpus/\")\n"
    "    set_tests_properties(\"\${test}\" PROPERTIES LABELS corpus)\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()
