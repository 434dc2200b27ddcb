# Run by CPack on the install it packages, before the package is made: what Debian asks of a
# package's files and an install by hand does without. The manual pages are compressed as
# dpkg does it (gzip -9n, no name or time inside, so the same page gives the same bytes); the
# licence is given as Debian's machine-readable copyright instead; the upstream changes go in
# as changelog.gz and the packaging's own as changelog.Debian.gz.
file(GLOB_RECURSE staged_prefixes LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/man")
list(FILTER staged_prefixes INCLUDE REGEX "/usr/share/man$")
list(LENGTH staged_prefixes found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "debian_layout: no one usr/share/man under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
get_filename_component(share "${staged_prefixes}" DIRECTORY)
set(doc "${share}/doc/vantrel")

function(gzip_into source target)
  execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "debian_layout: gzip of ${source} failed")
  endif()
endfunction()

file(GLOB pages "${share}/man/man1/*.1")
foreach(page ${pages})
  gzip_into("${page}" "${page}.gz")
  file(REMOVE "${page}")
endforeach()

file(REMOVE "${doc}/LICENSE")
file(COPY_FILE "${CPACK_VANTREL_SOURCE_DIR}/desktop/copyright" "${doc}/copyright")
gzip_into("${CPACK_VANTREL_SOURCE_DIR}/CHANGELOG.md" "${doc}/changelog.gz")

# The packaging's entry, dated as the newest upstream release.
file(STRINGS "${CPACK_VANTREL_SOURCE_DIR}/CHANGELOG.md" newest REGEX "^## " LIMIT_COUNT 1)
string(REGEX MATCH "\\(([0-9-]+)\\)" _ "${newest}")
execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_1} 12:00" OUTPUT_VARIABLE released
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(entry "${doc}/changelog.Debian")
file(WRITE "${entry}"
     "vantrel (${CPACK_VANTREL_DEBIAN_VERSION}) unstable; urgency=medium\n\n"
     "  * Packaged from the upstream release ${CPACK_PACKAGE_VERSION}: see changelog.gz.\n\n"
     " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${released}\n")
gzip_into("${entry}" "${entry}.gz")
file(REMOVE "${entry}")
