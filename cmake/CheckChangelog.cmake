# cmake -DVERSION=x.y.z -DCHANGELOG=path -P CheckChangelog.cmake: fails unless the changelog's newest
# release heading ("## [x.y.z] - date") names the project's version.
file(STRINGS "${CHANGELOG}" headings REGEX "^## \\[[0-9]+\\.[0-9]+\\.[0-9]+\\]")
if(NOT headings)
    message(FATAL_ERROR "${CHANGELOG} has no release heading like \"## [${VERSION}] - date\"")
endif()
list(GET headings 0 newest)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" newest_version "${newest}")
if(NOT newest_version VERSION_EQUAL VERSION)
    message(FATAL_ERROR "the newest release in ${CHANGELOG} is ${newest_version}, the project's version is ${VERSION}")
endif()
message(STATUS "CHANGELOG.md's newest release is ${VERSION}")
