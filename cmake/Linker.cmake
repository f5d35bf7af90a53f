# The linker: lld when the compiler can use it, else gold, else the compiler's own (GNU ld, the
# slowest of the three on the large test programs). ZARBIX_LINKER names one to use instead
# (lld, gold, bfd, ...; "default" keeps the compiler's).
set(ZARBIX_LINKER "" CACHE STRING "Linker passed as -fuse-ld= (empty: lld, else gold, where the compiler can use them)")
include(CheckLinkerFlag)
set(zarbix_linker ${ZARBIX_LINKER})
if(zarbix_linker STREQUAL "")
  foreach(candidate lld gold)
    check_linker_flag(CXX "-fuse-ld=${candidate}" ZARBIX_LINKER_${candidate}_WORKS)
    if(ZARBIX_LINKER_${candidate}_WORKS)
      set(zarbix_linker ${candidate})
      break()
    endif()
  endforeach()
endif()
if(zarbix_linker AND NOT zarbix_linker STREQUAL "default")
  add_link_options(-fuse-ld=${zarbix_linker})
  message(STATUS "Linking with ${zarbix_linker}")
endif()
