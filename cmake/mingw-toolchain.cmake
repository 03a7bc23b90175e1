# Cross-compiling for Windows with MinGW-w64 from Debian.
# VORLIN_TRIPLET chooses the target: i686-w64-mingw32 (the shipped 32-bit program)
# or x86_64-w64-mingw32 (the same code, the build that runs under wine64).
if(NOT VORLIN_TRIPLET)
  set(VORLIN_TRIPLET x86_64-w64-mingw32)
endif()
set(VORLIN_TRIPLET ${VORLIN_TRIPLET} CACHE STRING "MinGW-w64 target triplet")

set(CMAKE_SYSTEM_NAME Windows)
if(VORLIN_TRIPLET MATCHES "^i686")
  set(CMAKE_SYSTEM_PROCESSOR x86)
else()
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
endif()

# The -posix compilers: GoogleTest needs std::mutex, which the win32 thread model lacks.
set(CMAKE_C_COMPILER ${VORLIN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLIN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLIN_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORLIN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
