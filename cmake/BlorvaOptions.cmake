# What every target of ours shares: JUCE's options, said once, and warnings as errors on our own
# sources. Included after find_package(JUCE); tools/artwork includes it too.
include_guard(GLOBAL)

# Debian's JUCE links no codecs and no web stack; nothing of ours shows a splash or reports usage.
if(NOT TARGET blorva_juce_options)
    add_library(blorva_juce_options INTERFACE)
    target_compile_definitions(blorva_juce_options INTERFACE
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1)
    target_link_libraries(blorva_juce_options INTERFACE juce::juce_recommended_config_flags)

    # Programs that compile JUCE's modules themselves: the test hosts, renderers and generators.
    add_library(blorva_juce_app_options INTERFACE)
    target_compile_definitions(blorva_juce_app_options INTERFACE JUCE_STANDALONE_APPLICATION=1)
    target_link_libraries(blorva_juce_app_options INTERFACE blorva_juce_options)

    # Those that load the built plug-in as a host does.
    add_library(blorva_juce_host_options INTERFACE)
    target_compile_definitions(blorva_juce_host_options INTERFACE JUCE_PLUGINHOST_VST3=1)
    target_link_libraries(blorva_juce_host_options INTERFACE blorva_juce_app_options)
endif()

option(BLORVA_WARNINGS_AS_ERRORS "Fail the build on a warning in our own sources" ON)

# JUCE's recommended warnings, as errors, on the sources of ours that a target compiles. JUCE's
# module sources compiled into the same target build as JUCE ships them: their warnings are not
# ours to mend and would only bury ours. Call it after the last target_sources of the target.
function(blorva_own_code target)
    get_target_property(warnings juce::juce_recommended_warning_flags INTERFACE_COMPILE_OPTIONS)
    if(BLORVA_WARNINGS_AS_ERRORS)
        list(APPEND warnings -Werror)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(own_sources)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE in_tree)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)
        if(in_tree AND NOT generated AND path MATCHES "\\.(c|cc|cpp|cxx|mm)$")
            list(APPEND own_sources "${path}")
        endif()
    endforeach()
    if(NOT own_sources)
        message(FATAL_ERROR "blorva_own_code(${target}): the target has no sources of ours (yet)")
    endif()
    set_property(SOURCE ${own_sources} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${warnings})
endfunction()
