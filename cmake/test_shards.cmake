# add_test_shards(TARGET [PREFIX prefix] [SHARDS n] [ALONE test...] [ALONE_COST seconds]
#                 [PROPERTIES ...])
# The tests of a GoogleTest program as a few CTest entries instead of one each: the tests named
# in ALONE (the long ones) each an entry PREFIX<test> of its own, and the rest in n entries
# PREFIX<TARGET>.1 to .n (one: PREFIX<TARGET>), each running its share of them in one process
# (GoogleTest's sharding). A few hundred tests of a few milliseconds each would otherwise cost
# CTest a process each, several times what they take. A failing entry's output names the tests
# that failed; the program runs one test alone with --gtest_filter=Suite.Name. ALONE_COST is the
# long tests' seconds, so that CTest starts them first also in a fresh build folder.
include_guard(GLOBAL)

function(add_test_shards target)
    cmake_parse_arguments(PARSE_ARGV 1 shard "" "PREFIX;SHARDS;ALONE_COST" "ALONE;PROPERTIES")
    if(NOT shard_SHARDS)
        set(shard_SHARDS 1)
    endif()
    set(entries)
    foreach(test IN LISTS shard_ALONE)
        add_test(NAME ${shard_PREFIX}${test} COMMAND ${target} --gtest_filter=${test})
        if(shard_ALONE_COST)
            set_tests_properties(${shard_PREFIX}${test} PROPERTIES COST ${shard_ALONE_COST})
        endif()
        list(APPEND entries ${shard_PREFIX}${test})
    endforeach()
    list(JOIN shard_ALONE ":" alone)
    foreach(shard RANGE 1 ${shard_SHARDS})
        math(EXPR index "${shard} - 1")
        set(name ${shard_PREFIX}${target})
        if(shard_SHARDS GREATER 1)
            string(APPEND name .${shard})
        endif()
        add_test(NAME ${name} COMMAND ${target} --gtest_filter=*-${alone})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION
            "GTEST_TOTAL_SHARDS=set:${shard_SHARDS};GTEST_SHARD_INDEX=set:${index}")
        list(APPEND entries ${name})
    endforeach()
    if(shard_PROPERTIES)
        set_tests_properties(${entries} PROPERTIES ${shard_PROPERTIES})
    endif()
endfunction()
