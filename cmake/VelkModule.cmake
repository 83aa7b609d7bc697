# velk_module(<target> [DEPS <our targets>...] [LIBS <external targets>...])
# Builds every .cpp in the calling folder (and its subfolders unless NO_RECURSE) into one static
# library; a folder without sources yet becomes an interface library so that dependants still link.
function(velk_module target)
    cmake_parse_arguments(ARG "NO_RECURSE" "" "DEPS;LIBS;EXCLUDE" ${ARGN})
    if(ARG_NO_RECURSE)
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    endif()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
        velk_warnings(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
    endif()
endfunction()

function(velk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
    if(VELK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# velk_folder_executable(<name> <libraries>...): an executable from the .cpp files of the calling folder,
# with the content folders as compile definitions; none while the folder has no sources.
function(velk_folder_executable name)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_compile_definitions(${name} PRIVATE
        VELK_ASSETS_DIR="${VELK_ASSETS_DIR}"
        VELK_GENERATED_ASSETS_DIR="${VELK_GENERATED_ASSETS_DIR}")
    velk_warnings(${name})
    velk_needs_generated_assets(${name})
endfunction()

# velk_test(<name> [DEPS ...]): one GoogleTest binary from the .cpp files of the calling folder.
function(velk_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    velk_folder_executable(${name} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
    if(NOT TARGET ${name})
        return()
    endif()
    target_compile_definitions(${name} PRIVATE
        VELK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        VELK_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# velk_bench(<name> [DEPS ...]): one Google Benchmark binary from the .cpp files of the calling folder.
function(velk_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    velk_folder_executable(${name} ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Tests and benchmarks read generated pictures and sounds: build them first (tools/ is added before).
function(velk_needs_generated_assets target)
    if(TARGET generated_assets)
        add_dependencies(${target} generated_assets)
    endif()
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt, recursively.
function(velk_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()
