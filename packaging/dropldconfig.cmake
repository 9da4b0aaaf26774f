# Run by cpack after it has written the package (CPACK_POST_BUILD_SCRIPTS). CPack adds maintainer
# scripts that run ldconfig for every shared object below /usr/lib; the player's engine modules
# there are loaded by their path, never looked up by the dynamic linker, so the package goes without
# them (and installs into any root without running a script).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group -b ${tree} ${package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
