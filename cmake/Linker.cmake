# The linker: gold (binutils) when the compiler can use it, else the compiler's own (GNU ld, the
# slower of the two on the large test programs). ZARBIX_LINKER names one to use instead (gold,
# bfd, lld, ...; "default" keeps the compiler's). lld 14 is not chosen by itself: with GCC 12's
# objects, a test's exception ended in the unwinder's abort.
set(ZARBIX_LINKER "" CACHE STRING "Linker passed as -fuse-ld= (empty: gold where the compiler can use it)")
include(CheckLinkerFlag)
set(zarbix_linker "${ZARBIX_LINKER}")
if(NOT zarbix_linker)
  check_linker_flag(CXX "-fuse-ld=gold" ZARBIX_LINKER_GOLD_WORKS)
  if(ZARBIX_LINKER_GOLD_WORKS)
    set(zarbix_linker gold)
  endif()
endif()
if(zarbix_linker AND NOT zarbix_linker STREQUAL "default")
  add_link_options(-fuse-ld=${zarbix_linker})
  message(STATUS "Linking with ${zarbix_linker}")
endif()
