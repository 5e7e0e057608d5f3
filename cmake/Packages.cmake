# Every outside dependency is found by name, and a missing one stops the configure with the
# Debian package that brings it: the compiler is then never the first to notice. The set-up
# commands (scripts/start, scripts/test) install the same packages from scripts/common.sh.

# quorvane_find_package(NAME DEBIAN_PACKAGE [find_package arguments...])
macro(quorvane_find_package name debian_package)
  find_package(${name} ${ARGN})
  if(NOT ${name}_FOUND)
    quorvane_missing_package("${name}" "${debian_package}")
  endif()
endmacro()

# quorvane_find_pkg_config(PREFIX MODULE DEBIAN_PACKAGE): an IMPORTED_TARGET PkgConfig::PREFIX.
macro(quorvane_find_pkg_config prefix module debian_package)
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    quorvane_missing_package(pkg-config pkg-config)
  endif()
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    quorvane_missing_package("${module}" "${debian_package}")
  endif()
endmacro()

function(quorvane_missing_package name debian_package)
  message(FATAL_ERROR "${name} not found: install the Debian package ${debian_package} "
                      "(bash scripts/start or bash scripts/test installs every package the "
                      "build needs)")
endfunction()
