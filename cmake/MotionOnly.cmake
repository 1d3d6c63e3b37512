# SPDX-License-Identifier: GPL-3.0-or-later
# The motion model and its tests, nothing that needs Qt. A cross build passes
# VANTRELLO_GTEST_SOURCE (Debian's /usr/src/googletest) to build GoogleTest
# for the target processor; otherwise the installed GoogleTest is used.
enable_testing()
include(GoogleTest)
set(VANTRELLO_GTEST_SOURCE "" CACHE PATH "GoogleTest sources to build for the target")
if(VANTRELLO_GTEST_SOURCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VANTRELLO_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
add_subdirectory(tests/support)
add_subdirectory(tests/motion)
