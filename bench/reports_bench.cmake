# Pages per second of the report engine writing a synthetic 50-page report to PDF.
add_executable(reports_bench ${CMAKE_CURRENT_LIST_DIR}/reports_bench.cpp)
target_link_libraries(reports_bench PRIVATE bench_timing reports Qt6::Widgets)
