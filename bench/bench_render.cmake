# The match frame benchmark: the headless game scene drawn by the null backend.
target_link_libraries(vantrel_bench PRIVATE vantrel_composition)
