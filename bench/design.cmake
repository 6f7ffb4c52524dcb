# DVD jacket painting: the whole jacket with a 1000 x 1500 poster, at screen scale and at
# the 272x182 mm print size on a 600 dpi page; printing it to PDF from the click on
# "Imprimer" to the finished file; the window capture at screen resolution; loading a
# template of every element of the jacket.
tn_benchmark(bench_design SOURCES ${CMAKE_CURRENT_LIST_DIR}/design_jacket.cpp ${CMAKE_CURRENT_LIST_DIR}/design_print.cpp
             ${CMAKE_CURRENT_LIST_DIR}/design_template.cpp
             DEPS tn_design)
