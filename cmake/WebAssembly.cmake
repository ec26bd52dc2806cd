# Settings of the WebAssembly build (Debian's emscripten). Its C++ library throws and catches
# only when asked to, and the core and the case runner rely on exceptions.
#
# shotcalc_node_program(<target>) makes <target>, in the WebAssembly build, a program that node
# runs as a command: it reads and writes the real files and ends with main's exit status, as
# the tests and the case runner expect. The module is compiled as it loads, from the file beside
# it: node's own fetch takes no file path. Elsewhere it does nothing.
if(EMSCRIPTEN)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

function(shotcalc_node_program target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                        -sWASM_ASYNC_COMPILATION=0)
  endif()
endfunction()
