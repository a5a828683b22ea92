# The package's version: <major>.<schema>.<commits>, the program's major version, the sum of the
# schema's upgrade steps (account and company; it grows with each step) and the number of commits
# of the checkout (it grows with each one). A source folder without git history keeps the
# project's patch number. The epoch 1: puts every such version after the fixed 56.220.168 of
# earlier packages.
# It is worked out when the program is built (the build's step `package_version`, this file run as
# a script), so that About, the login's caption and the version notice show the version of the
# package that holds them; packaging and installing read what the build wrote and never count again.
# Only a commit or a new upgrade step runs that step again, and it rewrites its header only when the
# version changed: one small file is compiled again, nothing else.

# In: QV_SOURCE_DIR, QV_VERSION_MAJOR, QV_VERSION_PATCH. Out: QV_PACKAGE_VERSION (without the epoch).
function(qv_package_version)
  set(steps 0)
  foreach(kind company account)
    file(GLOB files ${QV_SOURCE_DIR}/schema/upgrade/${kind}/[0-9][0-9][0-9][0-9]-*.sql)
    set(last 0)
    foreach(f ${files})
      get_filename_component(n ${f} NAME)
      string(SUBSTRING ${n} 0 4 n)
      string(REGEX REPLACE "^0+" "" n "${n}")
      if("${n}" GREATER "${last}")
        set(last ${n})
      endif()
    endforeach()
    math(EXPR steps "${steps} + ${last}")
  endforeach()
  set(commits ${QV_VERSION_PATCH})
  find_program(GIT git)
  if(GIT AND EXISTS ${QV_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} -C ${QV_SOURCE_DIR} rev-list --count HEAD
      OUTPUT_VARIABLE counted OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND counted MATCHES "^[0-9]+$")
      set(commits ${counted})
    endif()
  endif()
  set(QV_PACKAGE_VERSION "${QV_VERSION_MAJOR}.${steps}.${commits}" PARENT_SCOPE)
endfunction()

# The version a build was made with, as its step wrote it into QV_VERSION_FILE. Out:
# QV_PACKAGE_VERSION, QV_PACKAGE_EPOCH. A build that never ran the step is refused (installing
# compiles nothing). QV_PACKAGE_COMMITS in the environment stands for the commit count: the test
# that installs the package of one commit over that of another makes both of one build.
function(qv_built_package_version)
  if(NOT EXISTS "${QV_VERSION_FILE}")
    message(FATAL_ERROR "${QV_VERSION_FILE} is missing: the program was not built. Build it first (as the user "
      "who owns the build folder): cmake --build <build folder> --target installable")
  endif()
  file(STRINGS "${QV_VERSION_FILE}" version LIMIT_COUNT 1)
  if(NOT version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "${QV_VERSION_FILE} holds no version: build the program again")
  endif()
  set(commits "$ENV{QV_PACKAGE_COMMITS}")
  if(commits MATCHES "^[0-9]+$")
    string(REGEX REPLACE "[0-9]+$" "${commits}" version "${version}")
  endif()
  set(QV_PACKAGE_VERSION "${version}" PARENT_SCOPE)
  set(QV_PACKAGE_EPOCH 1 PARENT_SCOPE)
endfunction()

# Run as the build's step: cmake -DQV_SOURCE_DIR=… -DQV_VERSION_MAJOR=… -DQV_VERSION_PATCH=…
#   -DQV_VERSION_FILE=… -DQV_VERSION_HEADER=… -DQV_VERSION_STAMP=… -P PackageVersion.cmake
# Without QV_VERSION_FILE it prints the checkout's version (the tests compare the program with it).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  qv_package_version()
  if(NOT QV_VERSION_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${QV_PACKAGE_VERSION}")
    return()
  endif()
  # Written only when it changed, so that a commit that leaves the version alone compiles nothing.
  function(qv_write_if_changed path text)
    set(old "")
    if(EXISTS "${path}")
      file(READ "${path}" old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE "${path}" "${text}")
    endif()
  endfunction()
  # Beside the version, the subject of the commit it counts, for the package's changelog.
  set(subject "")
  find_program(GIT git)
  if(GIT AND EXISTS ${QV_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT} -C ${QV_SOURCE_DIR} log -1 --format=%s
      OUTPUT_VARIABLE subject OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REPLACE ";" "," subject "${subject}")
  endif()
  qv_write_if_changed("${QV_VERSION_FILE}" "${QV_PACKAGE_VERSION}\n${subject}\n")
  qv_write_if_changed("${QV_VERSION_HEADER}" "// Written by the build (cmake/PackageVersion.cmake): the package version of this build.
#pragma once
#define QV_PACKAGE_VERSION \"${QV_PACKAGE_VERSION}\"
")
  file(TOUCH "${QV_VERSION_STAMP}")
endif()
