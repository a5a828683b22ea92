# The package's version, worked out when the package is made (cpack), never at compile time: a
# new commit changes no object file, and every package is newer than the one before it.
#   <major>.<schema>.<commits>: the program's major version, the sum of the schema's upgrade
#   steps (account and company; it grows with each step) and the number of commits of the
#   checkout (it grows with each one). A source folder without git history keeps the project's
#   patch number. The epoch 1: puts every such version after the fixed 56.220.168 of earlier
#   packages.
# In:  QV_SOURCE_DIR, QV_VERSION_MAJOR, QV_VERSION_PATCH. Out: QV_PACKAGE_VERSION (without the
# epoch), QV_PACKAGE_EPOCH. QV_PACKAGE_COMMITS in the environment stands for the commit count
# (the test that installs one version over another).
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
  set(commits "$ENV{QV_PACKAGE_COMMITS}")
  if(NOT commits MATCHES "^[0-9]+$")
    set(commits ${QV_VERSION_PATCH})
    find_program(GIT git)
    if(GIT AND EXISTS ${QV_SOURCE_DIR}/.git)
      execute_process(COMMAND ${GIT} -C ${QV_SOURCE_DIR} rev-list --count HEAD
        OUTPUT_VARIABLE counted OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
      if(NOT failed AND counted MATCHES "^[0-9]+$")
        set(commits ${counted})
      endif()
    endif()
  endif()
  set(QV_PACKAGE_VERSION "${QV_VERSION_MAJOR}.${steps}.${commits}" PARENT_SCOPE)
  set(QV_PACKAGE_EPOCH 1 PARENT_SCOPE)
endfunction()
