# The hardening that Debian's packages are built with, on Linux: relocations resolved at start
# and then made read-only (-z relro -z now), and checked string and memory functions where the
# optimiser runs (_FORTIFY_SOURCE needs it) and the sanitizers do not bring their own checks.
#
# SHOTCALC_FORTIFIED is a generator expression, true in the builds that get the checked
# functions: the package tests expect them there and nowhere else.
set(SHOTCALC_FORTIFIED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  if(NOT SHOTCALC_SANITIZE)
    add_compile_definitions($<${SHOTCALC_FORTIFIED}:_FORTIFY_SOURCE=2>)
  endif()
endif()
