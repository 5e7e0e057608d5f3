# libsimavr, the simulator library that runs the frames in the tests: its header simavr/sim_avr.h
# and the library simavr, as Debian's libsimavr-dev installs them. Found by name rather than by
# its pkg-config file, which asks for libelf's development files that the library does not need.
# Gives Simavr::simavr.
find_path(Simavr_INCLUDE_DIR simavr/sim_avr.h)
find_library(Simavr_LIBRARY simavr)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Simavr REQUIRED_VARS Simavr_LIBRARY Simavr_INCLUDE_DIR)
if(Simavr_FOUND AND NOT TARGET Simavr::simavr)
  add_library(Simavr::simavr UNKNOWN IMPORTED)
  set_target_properties(Simavr::simavr PROPERTIES IMPORTED_LOCATION "${Simavr_LIBRARY}"
                                                  INTERFACE_INCLUDE_DIRECTORIES "${Simavr_INCLUDE_DIR}")
endif()
mark_as_advanced(Simavr_INCLUDE_DIR Simavr_LIBRARY)
