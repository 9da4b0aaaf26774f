# Helpers shared by every folder of the build.

# Our own code is built with warnings as errors; third-party headers come in as system headers.
function(tarn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Werror)
endfunction()

# A static library of every .cpp and .h in the calling folder (and the given subfolders).
function(tarn_folder_library name)
  cmake_parse_arguments(ARG "" "" "LINK;SUBDIRS" ${ARGN})
  # Headers are listed too, so AUTOMOC sees the Q_OBJECT classes declared in them.
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  tarn_warnings(${name})
endfunction()

# One GoogleTest executable of every .cpp in the calling folder, registered with CTest.
# QTMAIN: the tests run inside a QApplication (tests/support/qtgtestmain.cpp) instead of
# GoogleTest's plain main; COREMAIN: inside a QCoreApplication (tests/support/coregtestmain.cpp).
function(tarn_gtest name)
  cmake_parse_arguments(ARG "QTMAIN;COREMAIN" "" "LINK;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  if(ARG_QTMAIN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qtgtestmain.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    list(APPEND ARG_ENV "QT_QPA_PLATFORM=offscreen")
  elseif(ARG_COREMAIN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/coregtestmain.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Core)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  tarn_warnings(${name})
  # Parameterised cases are named by their index, not by a dump of their value.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${ARG_ENV}")
endfunction()

# One QtTest executable per .cpp in the calling folder (QTest's one-class-per-binary habit).
function(tarn_qtests prefix)
  cmake_parse_arguments(ARG "" "" "LINK;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    set(exe ${prefix}_${stem})
    add_executable(${exe} ${src})
    set_target_properties(${exe} PROPERTIES AUTOMOC ON)
    target_link_libraries(${exe} PRIVATE ${ARG_LINK} Qt6::Test)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
    tarn_warnings(${exe})
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENV}")
  endforeach()
endfunction()

# The player's engine modules live in a folder of their own under the library folder. In the
# build tree they sit at the same place relative to the player's executable (build/player), so
# the player finds them by one rule whether it runs built or installed.
set(TARN_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/tarntvradio)
file(RELATIVE_PATH TARN_MODULE_RELATIVE_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/tarntvradio)
get_filename_component(TARN_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/player/${TARN_MODULE_RELATIVE_DIR} ABSOLUTE)

# One engine module (a Qt plugin) of the given source, wrapping the adapter library it links.
function(tarn_player_module name source)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  set(target tarntvradio_module_${name})
  add_library(${target} MODULE ${source})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX "" AUTOMOC ON
    LIBRARY_OUTPUT_DIRECTORY ${TARN_MODULE_BUILD_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LINK} platform_modules)
  # A symbol left open would only show when the player loads the module.
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  tarn_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY TARN_PLAYER_MODULES ${target})
  # Building the player builds every module it loads.
  if(TARGET tarntvradio)
    add_dependencies(tarntvradio ${target})
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${TARN_MODULE_INSTALL_DIR})
endfunction()
