# Cross build for Windows x86-64 with Debian's mingw-w64 (posix threads), against Debian's JUCE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BLORVA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BLORVA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BLORVA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BLORVA_MINGW_TRIPLE}-windres)

# Search the MinGW sysroot for libraries and headers only; packages may also come from the host,
# where Debian keeps JUCE's CMake package.
set(CMAKE_FIND_ROOT_PATH /usr/${BLORVA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# find_package does not look in the Linux library folder for a MinGW target.
file(GLOB BLORVA_JUCE_PACKAGE_DIRS /usr/lib/x86_64-linux-gnu/cmake/JUCE-*)
if(BLORVA_JUCE_PACKAGE_DIRS)
    list(GET BLORVA_JUCE_PACKAGE_DIRS 0 BLORVA_JUCE_PACKAGE_DIR)
    set(JUCE_DIR "${BLORVA_JUCE_PACKAGE_DIR}" CACHE PATH "Debian's JUCE CMake package")
endif()

# The plug-in and the executables carry their C and C++ runtimes inside, so a Windows machine needs
# nothing beyond its system DLLs. A VST3 is a module, hence the module flags too.
set(BLORVA_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${BLORVA_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${BLORVA_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${BLORVA_STATIC_RUNTIME}")
