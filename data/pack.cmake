# Builds the demo content (run by the `content` target with cmake -P).
# Variables: DATA (data/ sources), WORK (scratch), OUT (the content
# directory), GENERATOR, and the tools TABLES, CLIP, FONT, GLIB, RES (each
# may be empty while that tool is missing; its step is then skipped).
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "content: failed (${rc}): ${line}\n${out}${err}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK} ${OUT})
run(${GENERATOR} ${DATA} ${WORK})

# Tables: sources in data/tables, the colour tables' data from the generator.
if(TABLES)
  set(T ${DATA}/tables)
  run(${TABLES} build ${T}/schema/CONFIG.csv ${T}/CONFIG.csv ${OUT}/CONFIG.DBF)
  run(${TABLES} build ${T}/schema/MODELLIN.csv ${T}/MODELLIN.csv ${OUT}/MODELLIN.DBF)
  run(${TABLES} build ${T}/schema/MODLILAB.csv ${T}/MODLILAB.csv ${OUT}/MODLILAB.DBF)
  run(${TABLES} build ${T}/schema/COLOR.csv ${WORK}/tables/COLOR.csv ${OUT}/COLOR.DBF)
  run(${TABLES} build ${WORK}/tables/COLORM.schema.csv ${WORK}/tables/COLORM.csv ${OUT}/COLORM.DBF)
  run(${TABLES} index ${OUT}/MODELLIN.DBF MAKE ${OUT}/MLL_MAKE.NTX)
  run(${TABLES} index ${OUT}/MODELLIN.DBF MODLINECOD ${OUT}/MLL_CODE.NTX)
  run(${TABLES} index ${OUT}/MODLILAB.DBF SEQ ${OUT}/MODLILAB.NTX)
  run(${TABLES} index ${OUT}/COLORM.DBF MLL_CODE ${OUT}/COLORM.NTX)
  run(${TABLES} index ${OUT}/COLOR.DBF CLR_CODE ${OUT}/COLOR.NTX)
endif()

set(members)
# Pictures: one line of the generator's list per clip.
if(CLIP)
  file(MAKE_DIRECTORY ${WORK}/clips)
  file(STRINGS ${WORK}/pictures.txt pictures)
  foreach(line IN LISTS pictures)
    string(REPLACE " " ";" f "${line}")
    list(GET f 0 png)
    list(GET f 1 clip)
    list(GET f 2 colours)
    list(GET f 3 method)
    list(GET f 4 x)
    list(GET f 5 y)
    run(${CLIP} from-png ${WORK}/png/${png} ${WORK}/clips/${clip} --colours ${colours}
        --method ${method} --home ${x},${y})
    list(APPEND members ${WORK}/clips/${clip})
  endforeach()
endif()

# Fonts: the two small ones from data/fonts, the questionnaire's from the
# X11 bitmap fonts of the system.
if(FONT)
  if(NOT FONTDIR)
    set(FONTDIR /usr/share/fonts/X11)
  endif()
  file(MAKE_DIRECTORY ${WORK}/fonts)
  # The two small proportional fonts are drawn for the showroom (BDF in
  # data/fonts); no packaged bitmap font is legible at 7 and 9 rows.
  run(${FONT} from-bitmap ${DATA}/fonts/tiny7.bdf ${WORK}/fonts/TINY7.SET --char-gap 1 --space 3 --line-gap 0)
  run(${FONT} from-bitmap ${DATA}/fonts/small9.bdf ${WORK}/fonts/SMALL9.SET --char-gap 1 --space 4 --line-gap 0)
  run(${FONT} from-bitmap ${FONTDIR}/misc/ter-u14n_unicode.pcf.gz ${WORK}/fonts/SYSSET.SET --char-gap 1 --space 8 --line-gap 2)
  list(APPEND members ${WORK}/fonts/TINY7.SET ${WORK}/fonts/SMALL9.SET ${WORK}/fonts/SYSSET.SET)
endif()

if(RES)
  run(${RES} check ${DATA}/text/arvo.res)
endif()
list(APPEND members ${DATA}/text/arvo.res)

if(GLIB)
  run(${GLIB} create ${OUT}/arvo.glb ${members})
  # Loose copies left by a build without the library tool would shadow
  # nothing (the library comes first) but would go stale: remove them.
  foreach(m IN LISTS members)
    get_filename_component(name ${m} NAME)
    file(REMOVE ${OUT}/${name})
  endforeach()
else()
  # Without the library tool the program reads the same files loose.
  file(COPY ${members} DESTINATION ${OUT})
endif()
