# Writes the service worker: the page's files, and a cache name made of
# their contents. Usage: cmake -DDIR=... -DFILES=a,b -DTEMPLATE=sw.js.in -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(list "")
foreach(file ${FILES})
    file(SHA256 ${DIR}/${file} digest)
    string(APPEND digests ${digest})
    string(APPEND list "'${file}', ")
endforeach()
string(SHA256 VERSION "${digests}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "${list}")
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
