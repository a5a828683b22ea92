# Run by CTest: every include of our own names its area ("job/Runs.h", "sales/forms/frmSale.h"),
# so that it reaches the compiler only through the area libraries' include folders and an upward
# include cannot slip past them as a path relative to the including file.
file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
set(bad)
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "\"(ui_[A-Za-z0-9_]+\\.h|[a-z]+/([a-z]+/)?[A-Za-z0-9_]+\\.(h|moc))\"")
      list(APPEND bad "${f}: ${line}")
    elseif(line MATCHES "\\.\\./")
      list(APPEND bad "${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "Includes that do not name their area:\n${text}")
endif()
