# Run by CPack on the staged package: Debian keeps a game's program in /usr/games, not /usr/bin
# where a plain install puts it. The program finds its resources in ../share/zarbix from either.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${staged}/bin/zarbix)
  message(FATAL_ERROR "the staged package has no ${staged}/bin/zarbix")
endif()
file(MAKE_DIRECTORY ${staged}/games)
file(RENAME ${staged}/bin/zarbix ${staged}/games/zarbix)
file(GLOB left ${staged}/bin/*)
if(NOT left)
  file(REMOVE_RECURSE ${staged}/bin)
endif()
