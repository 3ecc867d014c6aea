# Run by cpack once the package is made: brisvan2-dbgsym beside it, as Debian builds one, with the
# debug info of the programs the package holds (the build's, unstripped: the same build ids) under
# /usr/lib/debug/.build-id, where gdb and debuginfod look.
include("${CPACK_BRISVAN_PROGRAMS}")
set(name "${CPACK_DEBIAN_PACKAGE_NAME}")
if(NOT name)
  string(TOLOWER "${CPACK_PACKAGE_NAME}" name)
endif()
set(version "${CPACK_PACKAGE_VERSION}")
set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
if(NOT arch)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(root "${CPACK_TOPLEVEL_DIRECTORY}/${name}-dbgsym")
file(REMOVE_RECURSE "${root}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${name}-dbgsym: ${command} failed: ${error}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(build_ids "")
set(md5sums "")
foreach(built IN LISTS built_programs)
  run("${CPACK_BRISVAN_READELF}" -n "${built}")
  if(NOT output MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${name}-dbgsym: ${built} has no build id")
  endif()
  set(debug "usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  list(APPEND build_ids "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  get_filename_component(dir "${root}/${debug}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  run("${CPACK_BRISVAN_OBJCOPY}" --only-keep-debug --compress-debug-sections "${built}" "${root}/${debug}")
  file(CHMOD "${root}/${debug}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(MD5 "${root}/${debug}" sum)
  string(APPEND md5sums "${sum}  ${debug}\n")
endforeach()
# Its documents are the package's own, as Debian links them.
file(MAKE_DIRECTORY "${root}/usr/share/doc")
file(CREATE_LINK "${name}" "${root}/usr/share/doc/${name}-dbgsym" SYMBOLIC)

run(du -s -k --apparent-size "${root}")
string(REGEX MATCH "^[0-9]+" size "${output}")
list(JOIN build_ids " " build_ids)
file(MAKE_DIRECTORY "${root}/DEBIAN")
file(WRITE "${root}/DEBIAN/control" "Package: ${name}-dbgsym
Source: ${name}
Version: ${version}
Auto-Built-Package: debug-symbols
Architecture: ${arch}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Installed-Size: ${size}
Depends: ${name} (= ${version})
Section: debug
Priority: optional
Description: debug symbols for ${name}
Build-Ids: ${build_ids}
")
file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")
set(ddeb "${CPACK_PACKAGE_DIRECTORY}/${name}-dbgsym_${version}_${arch}.ddeb")
run(dpkg-deb --root-owner-group --build "${root}" "${ddeb}")
message(STATUS "${name}-dbgsym: ${ddeb} generated.")
