# Film database: bulk insert through the helpers, CleanDatabase, BackupAndCompact.
tn_benchmark(bench_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_database.cpp DEPS tn_core)
