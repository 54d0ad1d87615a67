# The replay recording benchmark: the headless match with and without a recorder.
target_link_libraries(vantrel_bench PRIVATE vantrel_composition vantrel_replay)
