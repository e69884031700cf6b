# Each library's headers are staged in the build tree under an include folder
# of its own, at their paths from the source root, and that folder is the
# library's one public include path: a target sees the headers of what it
# links and nothing else, so an include across a forbidden edge does not
# compile. A header named *_p.h stays private to its folder, which reaches it
# by its bare name.
function(tintwell_stage_headers target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(stage ${PROJECT_BINARY_DIR}/include/${target})
    # Anew at every configure: a header that left the library leaves its folder.
    file(REMOVE_RECURSE ${stage})
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.h$" AND NOT source MATCHES "_p\\.h$")
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE absolute)
            cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE relative)
            cmake_path(GET relative PARENT_PATH folder)
            file(MAKE_DIRECTORY ${stage}/${folder})
            file(CREATE_LINK ${absolute} ${stage}/${relative} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${stage})
endfunction()

# The tests' own headers, included as "tests/..." by the tests, the
# benchmarks and the fuzzers: staged the same way, so that none of them sees
# the source root either.
function(tintwell_stage_test_headers)
    set(stage ${PROJECT_BINARY_DIR}/include/tintwell_tests)
    file(MAKE_DIRECTORY ${stage})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${stage}/tests SYMBOLIC)
    add_library(tintwell_test_headers INTERFACE)
    target_include_directories(tintwell_test_headers INTERFACE ${stage})
endfunction()
