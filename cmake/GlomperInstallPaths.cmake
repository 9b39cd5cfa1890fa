# Where the installed game lies and how it is found. Included by the build
# (the data folder compiled into the game) and by the install (the desktop
# entry's Exec); tests/tools/InstallPaths_test.cmake checks both rules.

# glomper_full_path(OUT folder prefix): folder itself when absolute, else
# folder under prefix; normalised.
function(glomper_full_path out folder prefix)
  if(IS_ABSOLUTE "${folder}")
    set(path "${folder}")
  else()
    set(path "${prefix}/${folder}")
  endif()
  cmake_path(NORMAL_PATH path)
  string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# glomper_data_from_executable(OUT gamedir datadir prefix): the installed
# data folder as the game finds it from its executable's folder. With both
# folders under the prefix it is relative, so that the install works under
# any prefix (and a tarball wherever it is unpacked); an absolute folder of
# either kind fixes the data folder's place, absolute.
function(glomper_data_from_executable out gamedir datadir prefix)
  if(IS_ABSOLUTE "${gamedir}" OR IS_ABSOLUTE "${datadir}")
    glomper_full_path(path "${datadir}" "${prefix}")
  else()
    file(RELATIVE_PATH path "/${gamedir}" "/${datadir}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# glomper_desktop_exec(OUT gamedir prefix): the desktop entry's Exec line for
# the executable "glomper" installed in gamedir. Its bare name where that
# folder is on every user's PATH (Debian's, from /etc/profile); else its
# absolute path, quoted as the desktop entry format asks when it holds a
# character the format reserves.
function(glomper_desktop_exec out gamedir prefix)
  glomper_full_path(folder "${gamedir}" "${prefix}")
  set(on_path /usr/local/bin /usr/bin /bin /usr/local/games /usr/games)
  # list(FIND) rather than IN_LIST: the install runs this without the
  # project's policies.
  list(FIND on_path "${folder}" on_path_at)
  if(on_path_at GREATER -1)
    set(${out} "glomper" PARENT_SCOPE)
    return()
  endif()
  set(exec "${folder}/glomper")
  if(exec MATCHES "[^A-Za-z0-9/._+,=@-]")
    # Inside the quotes a backslash, a quote, a backquote and a dollar are
    # escaped with a backslash; then the value's own escapes double every
    # backslash.
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  # A percent sign is a field code unless doubled.
  string(REPLACE "%" "%%" exec "${exec}")
  set(${out} "${exec}" PARENT_SCOPE)
endfunction()
