# The CLAP is built from the plug-in target by clap-juce-extensions: from the copy that
# BLORVA_CLAP_JUCE_EXTENSIONS_DIR names (.ci/run sets it), else fetched at the same commit, else not at all.
include_guard(GLOBAL)

set(BLORVA_CLAP_JUCE_EXTENSIONS_DIR "" CACHE PATH "A copy of clap-juce-extensions with its clap and clap-helpers submodules")
if(NOT BLORVA_CLAP_JUCE_EXTENSIONS_DIR AND NOT "$ENV{BLORVA_CLAP_JUCE_EXTENSIONS_DIR}" STREQUAL "")
    set(BLORVA_CLAP_JUCE_EXTENSIONS_DIR "$ENV{BLORVA_CLAP_JUCE_EXTENSIONS_DIR}" CACHE PATH "" FORCE)
endif()
option(BLORVA_CLAP_FETCH "Fetch clap-juce-extensions when no copy is given" ON)
set(BLORVA_CLAP_JUCE_EXTENSIONS_COMMIT 51a93596 CACHE STRING "The clap-juce-extensions commit the build is made with")

set(BLORVA_CLAP_SOURCE_DIR "")
if(BLORVA_CLAP_JUCE_EXTENSIONS_DIR)
    get_filename_component(copy "${BLORVA_CLAP_JUCE_EXTENSIONS_DIR}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    if(EXISTS "${copy}/clap-libs/clap/include/clap/clap.h")
        set(BLORVA_CLAP_SOURCE_DIR "${copy}")
    else()
        message(WARNING "BLORVA_CLAP_JUCE_EXTENSIONS_DIR (${copy}) holds no clap-juce-extensions with its submodules")
    endif()
elseif(BLORVA_CLAP_FETCH)
    include(FetchContent)
    FetchContent_Declare(clap_juce_extensions
        GIT_REPOSITORY https://github.com/free-audio/clap-juce-extensions.git
        GIT_TAG ${BLORVA_CLAP_JUCE_EXTENSIONS_COMMIT}
        GIT_SUBMODULES_RECURSE TRUE)
    # Without a network the fetch would fail the configure: ask once, and build without the CLAP then.
    if(NOT DEFINED CACHE{BLORVA_CLAP_REACHABLE})
        execute_process(COMMAND git ls-remote --exit-code https://github.com/free-audio/clap-juce-extensions.git HEAD
                        OUTPUT_QUIET ERROR_QUIET TIMEOUT 20 RESULT_VARIABLE reachable)
        set(BLORVA_CLAP_REACHABLE "${reachable}" CACHE INTERNAL "")
    endif()
    if(BLORVA_CLAP_REACHABLE EQUAL 0)
        FetchContent_GetProperties(clap_juce_extensions)
        if(NOT clap_juce_extensions_POPULATED)
            FetchContent_Populate(clap_juce_extensions)
        endif()
        set(BLORVA_CLAP_SOURCE_DIR "${clap_juce_extensions_SOURCE_DIR}")
    endif()
endif()

if(BLORVA_CLAP_SOURCE_DIR)
    add_subdirectory("${BLORVA_CLAP_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/clap-juce-extensions" EXCLUDE_FROM_ALL)
else()
    message(STATUS "No CLAP: set BLORVA_CLAP_JUCE_EXTENSIONS_DIR to a copy of clap-juce-extensions to build one")
endif()

# The CLAP of a plug-in target, where clap-juce-extensions is there. Its parameters are in their own
# units, as the LV2's are, so that a host shows Swing as 50 .. 75.
function(blorva_add_clap target clap_id)
    if(NOT BLORVA_CLAP_SOURCE_DIR)
        return()
    endif()
    clap_juce_extensions_plugin(TARGET ${target}
        CLAP_ID "${clap_id}"
        CLAP_FEATURES instrument synthesizer mono
        CLAP_USE_JUCE_PARAMETER_RANGES ALL)
endfunction()

# A host test's CLAP sources (tests/host/Clap*.cpp): built with the CLAP's headers and told where the built
# CLAP is where there is one, left out of the list otherwise.
function(blorva_host_clap_sources sources_var target clap_file)
    set(sources ${${sources_var}})
    if(TARGET BLORVA1_CLAP)
        target_include_directories(${target} PRIVATE "${BLORVA_CLAP_SOURCE_DIR}/clap-libs/clap/include")
        target_compile_definitions(${target} PRIVATE BLORVA_CLAP_FILE="${clap_file}")
        add_dependencies(${target} BLORVA1_CLAP)
    else()
        list(FILTER sources EXCLUDE REGEX "/Clap[^/]*\\.cpp$")
    endif()
    set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()
