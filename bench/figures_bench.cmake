# Times of the income statement's figures on demo databases at several scales, on both engines.
add_executable(figures_bench ${CMAKE_CURRENT_LIST_DIR}/figures_bench.cpp)
target_link_libraries(figures_bench PRIVATE report erp pdb Qt6::Core)
