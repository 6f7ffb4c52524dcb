# Main film list: filling it with 10 000 and 100 000 films, table and icon modes, title and
# genre views.
tn_benchmark(bench_collection SOURCES ${CMAKE_CURRENT_LIST_DIR}/collection_list.cpp DEPS tn_collection)
