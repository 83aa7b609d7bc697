# Precompiled headers: the standard headers most sources include, and GoogleTest for the test binaries, are
# parsed once per build tree instead of once per source file. Two small host targets build the two headers;
# every C++ library and executable of the project reuses one of them, so a new folder needs nothing.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that every file includes what it uses.

set(VELK_PCH_STD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <deque> <filesystem> <fstream>
    <functional> <list> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view>
    <thread> <utility> <variant> <vector>)

# velk_pch_host(<target> <headers>...): an object library of one empty source that builds the header.
function(velk_pch_host target)
    set(source "${CMAKE_BINARY_DIR}/${target}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Builds the precompiled header of ${target}.\n")
    add_library(${target} OBJECT "${source}")
    target_precompile_headers(${target} PRIVATE ${ARGN})
    velk_warnings(${target})
endfunction()

velk_pch_host(velk_pch_std ${VELK_PCH_STD_HEADERS})
velk_pch_host(velk_pch_test ${VELK_PCH_STD_HEADERS} <gtest/gtest.h>)
target_link_libraries(velk_pch_test PRIVATE GTest::gtest)

# velk_targets_in(<out> <dir>): the targets defined in <dir> and the folders below it.
function(velk_targets_in out dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(child IN LISTS children)
        velk_targets_in(below "${child}")
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# velk_precompile_headers(): points every compiled target at the host that fits it; call it last.
function(velk_precompile_headers)
    velk_targets_in(targets "${CMAKE_SOURCE_DIR}")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^velk_pch_" OR disabled)
            continue()
        endif()
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if("GTest::gtest" IN_LIST libraries)
            set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM velk_pch_test)
        else()
            set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM velk_pch_std)
        endif()
    endforeach()
endfunction()
