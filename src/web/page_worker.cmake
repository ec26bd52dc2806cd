# Writes the page's service worker into the page's folder, its cache named after the contents
# of every other file there: any change of any file the page keeps offline gives the worker new
# bytes, so a browser that has the page installs the new worker, fetches the files anew and
# drops the old cache. The same files give the same worker, byte for byte, wherever the folder
# stands and whenever its files were written.
#
#   cmake -DPAGE=<the page's folder> -DWORKER=<the worker's source> -P page_worker.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required PAGE WORKER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "page_worker.cmake needs -D${required}=...")
  endif()
endforeach()

set(worker_name service-worker.js)
file(GLOB_RECURSE page_files RELATIVE ${PAGE} LIST_DIRECTORIES false ${PAGE}/*)
list(REMOVE_ITEM page_files ${worker_name})
list(SORT page_files)
if(NOT page_files)
  message(FATAL_ERROR "no page in ${PAGE}")
endif()
# Each file's name and the digest of its bytes, one a line: a file renamed counts as changed.
set(inventory "")
foreach(file IN LISTS page_files)
  file(SHA256 ${PAGE}/${file} digest)
  string(APPEND inventory "${digest}  ${file}\n")
endforeach()
string(SHA256 page_digest "${inventory}")
string(SUBSTRING ${page_digest} 0 16 PAGE_DIGEST)

file(READ ${WORKER} worker)
string(CONFIGURE "${worker}" stamped @ONLY)
if(stamped STREQUAL worker)
  message(FATAL_ERROR "${WORKER} leaves its cache's name to no digest")
endif()
# Written only when it changes, so an unchanged build leaves the folder as it was.
set(target ${PAGE}/${worker_name})
if(EXISTS ${target})
  file(READ ${target} before)
  if(before STREQUAL stamped)
    return()
  endif()
endif()
file(WRITE ${target} "${stamped}")
