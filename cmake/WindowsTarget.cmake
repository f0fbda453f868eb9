# What the Windows cross build adds to the targets that compile JUCE's modules: the image and
# compression libraries Debian's JUCE leaves to the system, built for MinGW by
# scripts/build-win-deps.sh (zlib is Debian's MinGW package).
set(BLORVA_WIN_DEPS_PREFIX "${CMAKE_BINARY_DIR}/deps" CACHE PATH "MinGW static libpng and libjpeg")
foreach(library png16 jpeg)
    if(NOT EXISTS "${BLORVA_WIN_DEPS_PREFIX}/lib/lib${library}.a")
        message(FATAL_ERROR "No MinGW lib${library}.a in ${BLORVA_WIN_DEPS_PREFIX}: run scripts/build-win-deps.sh")
    endif()
endforeach()
find_library(BLORVA_MINGW_ZLIB NAMES libz.a REQUIRED)

# JUCE adds a Windows `attrib` step when a plug-in has icons; on Linux there is none to run.
if(NOT TARGET attrib)
    add_executable(attrib IMPORTED GLOBAL)
    set_target_properties(attrib PROPERTIES IMPORTED_LOCATION /bin/true)
endif()

function(blorva_add_windows_libraries target)
    target_include_directories(${target} PRIVATE "${BLORVA_WIN_DEPS_PREFIX}/include")
    # JUCE turns DirectWrite off under MinGW; saying so keeps its configuration consistent.
    target_compile_definitions(${target} PUBLIC JUCE_USE_DIRECTWRITE=0)
    target_link_libraries(${target} PUBLIC
        "${BLORVA_WIN_DEPS_PREFIX}/lib/libpng16.a"
        "${BLORVA_WIN_DEPS_PREFIX}/lib/libjpeg.a"
        "${BLORVA_MINGW_ZLIB}")
endfunction()
