# Partner film list: the refill of MOVIES from a list of 100 000 names, and the search over it.
tn_benchmark(bench_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/import_partner_list.cpp DEPS tn_import)
