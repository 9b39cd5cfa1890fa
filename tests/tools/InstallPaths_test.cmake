# cmake -P: the install's path rules, as tables of cases.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/GlomperInstallPaths.cmake)
set(failures 0)
macro(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message("FAIL: ${what}: '${actual}', not '${expected}'")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# gamedir | datadir | prefix | the data folder from the executable's
set(data_cases
  "games|share/games/glomper|/usr|../share/games/glomper"
  "bin|share/glomper|/opt/x|../share/glomper"
  "games|games/data|/usr|data"
  "/usr/games|share/games/glomper|/usr|/usr/share/games/glomper"
  "games|/srv/glomper/|/usr|/srv/glomper"
  "/opt/g/bin|/opt/g/data|/usr/local|/opt/g/data"
  "/usr/games|share//games/./glomper|/opt/p/|/opt/p/share/games/glomper")
foreach(case IN LISTS data_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 gamedir)
  list(GET fields 1 datadir)
  list(GET fields 2 prefix)
  list(GET fields 3 expected)
  glomper_data_from_executable(actual "${gamedir}" "${datadir}" "${prefix}")
  expect("data folder for ${case}" "${actual}" "${expected}")
endforeach()

# gamedir | prefix | Exec
set(exec_cases
  "games|/usr|glomper"
  "games|/usr/local|glomper"
  "games|/usr/local/|glomper"
  "bin|/usr|glomper"
  "games|/home/ann/.local|/home/ann/.local/games/glomper"
  "/usr/games|/opt/any|glomper"
  "/opt/glomper|/usr|/opt/glomper/glomper"
  "games|/opt/my games|\"/opt/my games/games/glomper\""
  "games|/opt/a\"b$c|\"/opt/a\\\\\"b\\\\$c/games/glomper\""
  "games|/opt/100%|\"/opt/100%%/games/glomper\"")
foreach(case IN LISTS exec_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 gamedir)
  list(GET fields 1 prefix)
  list(GET fields 2 expected)
  glomper_desktop_exec(actual "${gamedir}" "${prefix}")
  expect("Exec for ${case}" "${actual}" "${expected}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures} install path rules failed")
endif()
message("PASS: install path rules")
