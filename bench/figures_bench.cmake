# The demo databases the benchmarks measure, made once and reused.
add_library(bench_databases STATIC ${CMAKE_CURRENT_LIST_DIR}/BenchDatabases.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Floor.cpp)
target_link_libraries(bench_databases PUBLIC bench_timing report erp pdb Qt6::Core)

# Times of the income statement's figures on demo databases at several scales, on both engines.
add_executable(figures_bench ${CMAKE_CURRENT_LIST_DIR}/figures_bench.cpp)
target_link_libraries(figures_bench PRIVATE bench_databases report erp pdb Qt6::Core)

# The twelve months of a year against the single 12-month run, on both engines.
add_executable(periods_bench ${CMAKE_CURRENT_LIST_DIR}/periods_bench.cpp)
target_link_libraries(periods_bench PRIVATE bench_databases dre_commands report erp pdb Qt6::Widgets)

# The whole `dre figures` process against `dre sql` over the floor rows, on both engines.
add_executable(process_bench ${CMAKE_CURRENT_LIST_DIR}/process_bench.cpp)
target_link_libraries(process_bench PRIVATE bench_databases Qt6::Core)
