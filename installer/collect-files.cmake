# Writes the one list of the files Zentrova ships, from which both packages are made
# (make-packages.sh): one line per file, its name in the installation folder, a tab and
# the file it is made from. The programs and pictures are those the build has put in
# the runtime directory when the packages are made (a file that lands later is picked up
# by the next build); the language files come from their sources.
#   cmake -DRUNTIME_DIR=... -DLANG_SOURCE_DIR=... -DPROGRAMS=a.exe,b.dll,... -DOUT_LIST=...
#         -P collect-files.cmake
string(REPLACE "," ";" programs "${PROGRAMS}")

set(names)
foreach(p ${programs})
  if(EXISTS "${RUNTIME_DIR}/${p}")
    list(APPEND names ${p})
  else()
    message(WARNING "installer: ${p} is not in ${RUNTIME_DIR} and is left out")
  endif()
endforeach()

# Language files: "language.ini" and one text file per language, taken from their
# sources. The copies beside the built programs are not used: a run of the program from
# the build tree records its language choice in that "language.ini".
file(GLOB lang_sources RELATIVE "${LANG_SOURCE_DIR}" "${LANG_SOURCE_DIR}/*.ini")
list(SORT lang_sources)
foreach(f ${lang_sources})
  list(APPEND names ${f})
  set(source_of_${f} "${LANG_SOURCE_DIR}/${f}")
endforeach()

foreach(f main.bmp about.bmp)
  if(EXISTS "${RUNTIME_DIR}/${f}")
    list(APPEND names ${f})
  endif()
endforeach()

file(GLOB help RELATIVE "${RUNTIME_DIR}" "${RUNTIME_DIR}/*.chm")
list(SORT help)
list(APPEND names ${help})

set(lines "")
foreach(n ${names})
  if(DEFINED source_of_${n})
    set(from "${source_of_${n}}")
  else()
    set(from "${RUNTIME_DIR}/${n}")
  endif()
  string(APPEND lines "${n}\t${from}\n")
endforeach()

file(WRITE "${OUT_LIST}.tmp" "${lines}")
file(COPY_FILE "${OUT_LIST}.tmp" "${OUT_LIST}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT_LIST}.tmp")
