# Compiler settings shared by every target of the project.
#
# shotcalc_setup_target(<target>) turns on the project's warnings and, where asked, the
# sanitizers. Floating-point contraction is off everywhere: the shot model must round
# exactly where it is written, and a fused multiply-add changes the last bit.
function(shotcalc_setup_target target)
  if(MSVC)
    # /fp:precise: no contraction into fused multiply-adds (Visual Studio 2022 and later).
    target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8 /fp:precise)
    if(SHOTCALC_WERROR)
      target_compile_options(${target} PRIVATE /WX)
    endif()
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
  if(SHOTCALC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(SHOTCALC_SANITIZE AND NOT MSVC)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
