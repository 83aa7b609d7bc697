# Runs the skill-tree generator into a copy of the source folder layout and compares what it writes with the
# committed table: the generator is deterministic, so the two must be the same bytes.
# -DGENERATOR=<generator> -DSOURCE=<source root> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/content/skilltrees")
execute_process(COMMAND "${GENERATOR}" "${WORK}" RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "the skill-tree generator failed")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/content/skilltrees/SkillTreeTable.cpp"
                        "${SOURCE}/content/skilltrees/SkillTreeTable.cpp" RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "the generator writes another table than content/skilltrees/SkillTreeTable.cpp")
endif()
