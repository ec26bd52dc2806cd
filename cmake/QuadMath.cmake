# GCC's quad-precision maths library, libquadmath (on Debian in libgcc-12-dev, and in the
# MinGW-w64 compilers for Windows), for the shot model's sine, cosine and arc tangent.
#
# shotcalc_use_quadmath(<target> <source>) compiles <source> with SHOTCALC_QUADMATH and links
# <target> with the library where the compiler has quad precision and the library; elsewhere
# (MSVC, GCC on 64-bit ARM) it leaves both alone and says so.
include(CheckCXXSourceCompiles)

set(shotcalc_quadmath_probe [[
#include <quadmath.h>
int main(int argc, char**) { return static_cast<int>(cosq(static_cast<__float128>(argc))); }
]])
set(shotcalc_quadmath_options "")
set(CMAKE_REQUIRED_LIBRARIES quadmath)
check_cxx_source_compiles("${shotcalc_quadmath_probe}" SHOTCALC_HAVE_QUADMATH)
if(NOT SHOTCALC_HAVE_QUADMATH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND NOT EMSCRIPTEN)
  # clang links with GCC's libraries but does not search the folder of GCC's own headers, where
  # quadmath.h is; that folder is searched after all the others.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name
                  OUTPUT_VARIABLE shotcalc_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(shotcalc_gcc_dir "${shotcalc_libgcc}" DIRECTORY)
  set(CMAKE_REQUIRED_FLAGS "-idirafter ${shotcalc_gcc_dir}/include")
  check_cxx_source_compiles("${shotcalc_quadmath_probe}" SHOTCALC_HAVE_QUADMATH_FROM_GCC)
  if(SHOTCALC_HAVE_QUADMATH_FROM_GCC)
    set(SHOTCALC_HAVE_QUADMATH ON)
    set(shotcalc_quadmath_options -idirafter ${shotcalc_gcc_dir}/include)
  endif()
endif()
unset(CMAKE_REQUIRED_LIBRARIES)
unset(CMAKE_REQUIRED_FLAGS)

if(SHOTCALC_HAVE_QUADMATH)
  message(STATUS "Shot model: sine, cosine and arc tangent from libquadmath, the same doubles "
                 "on every platform")
elseif(EMSCRIPTEN)
  message(STATUS "Shot model: sine, cosine and arc tangent from the C library's quad-precision "
                 "long double functions, the same doubles as with libquadmath")
else()
  message(STATUS "Shot model: no libquadmath; sine, cosine and arc tangent from the C++ "
                 "library, which can differ from other platforms' (see README, Windows)")
endif()

function(shotcalc_use_quadmath target source)
  if(NOT SHOTCALC_HAVE_QUADMATH)
    return()
  endif()
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS SHOTCALC_QUADMATH)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${shotcalc_quadmath_options})
  target_link_libraries(${target} PRIVATE quadmath)
endfunction()
