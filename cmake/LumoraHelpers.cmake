# Shared build helpers.

# Warnings for our own targets.
function(lumora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# Every test runs in the suite's home (tests/home): HOME and the user's XDG folders point
# into a home seeded before the first test and checked after the last one, so that a test
# writing into a user's home fails that check instead of changing the user's own files.
set(LUMORA_SUITE_HOME ${CMAKE_BINARY_DIR}/suite-home)
set(LUMORA_SUITE_HOME_ENV "HOME=${LUMORA_SUITE_HOME}" "XDG_CONFIG_HOME=${LUMORA_SUITE_HOME}/.config"
    "XDG_DATA_HOME=${LUMORA_SUITE_HOME}/.local/share" "XDG_CACHE_HOME=${LUMORA_SUITE_HOME}/.cache"
    "XDG_STATE_HOME=${LUMORA_SUITE_HOME}/.local/state")

# lumora_in_suite_home(): the tests added so far in the current folder run in the suite's
# home. Called at the end of every folder that adds tests with add_test; tests/CMakeLists.txt
# fails the configuration when one is left out.
function(lumora_in_suite_home)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${LUMORA_SUITE_HOME_ENV})
        set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED suite_home)
        set_property(GLOBAL APPEND PROPERTY LUMORA_SUITE_HOME_TESTS ${tests})
    endif()
endfunction()

# lumora_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its tests are registered with CTest one by one.
# GUI code runs on Qt's offscreen platform in the suite's home; each test program gets its
# own config and data folders (support/TestMain.cpp).
function(lumora_add_gtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumora_testsupport GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    lumora_warnings(${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    # CTest lists each program's tests before running any; on busy cores a listing can take
    # longer than the default 5 s, and one late listing would stop the whole run.
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        NO_PRETTY_VALUES
        PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;${LUMORA_SUITE_HOME_ENV};XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache"
            FIXTURES_REQUIRED suite_home
            TIMEOUT ${ARG_TIMEOUT})
endfunction()

# Includes every immediate sub-folder of the current folder that has a CMakeLists.txt,
# so that a new test or benchmark folder needs no edit of a shared file.
function(lumora_add_all_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Every value of a folder's property in dir and the folders below it: its targets
# (BUILDSYSTEM_TARGETS), the tests added with add_test (TESTS).
function(lumora_below dir property out)
    get_property(values DIRECTORY ${dir} PROPERTY ${property})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        lumora_below(${sub} ${property} below)
        list(APPEND values ${below})
    endforeach()
    set(${out} ${values} PARENT_SCOPE)
endfunction()

# Precompiled headers, made once and shared, since parsing the Qt and GoogleTest headers is
# most of a compile: every static library that links Qt Widgets itself uses the one made with
# platform_ui, every program that links the test support library the one made with it.
# Called once at the end of the top CMakeLists.txt, so new folders need no edit.
function(lumora_share_precompiled_headers)
    set(qt_headers <QString> <QStringList> <QByteArray> <QFile> <QFileInfo> <QDir> <QImage> <QPainter>
        <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QCheckBox> <QGroupBox>
        <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QApplication> <QMainWindow> <QAction> <QTimer>
        <QPointer> <QLoggingCategory>
        <algorithm> <array> <cmath> <functional> <memory> <optional> <vector>)
    # Test code is built at -O1 in Release: optimising the GoogleTest and test-kit expansions
    # at -O3 costs about a third more compile time and buys nothing, since the code under test
    # keeps the build's own level. A precompiled header and every file using it must share one
    # level (GCC can crash on a header made at another), so the level goes with the header.
    set(test_level $<$<CONFIG:Release>:-O1>)
    target_precompile_headers(platform_ui PRIVATE ${qt_headers})
    if(TARGET lumora_testsupport)
        target_precompile_headers(lumora_testsupport PRIVATE ${qt_headers} <QTemporaryDir> <QProcess>
            <gtest/gtest.h>)
        target_compile_options(lumora_testsupport PRIVATE ${test_level})
    endif()
    lumora_below(${PROJECT_SOURCE_DIR} BUILDSYSTEM_TARGETS targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        if(own OR reused OR NOT links)
            continue()
        endif()
        # -pthread (GStreamer's flags) defines _REENTRANT, which the shared headers were made
        # without, so GCC would refuse them there: such a target makes its own.
        set(threads FALSE)
        foreach(link IN LISTS links)
            if(TARGET ${link})
                get_target_property(options ${link} INTERFACE_COMPILE_OPTIONS)
                if(options MATCHES "-pthread")
                    set(threads TRUE)
                endif()
            endif()
        endforeach()
        if(type STREQUAL "EXECUTABLE" AND TARGET lumora_testsupport AND "lumora_testsupport" IN_LIST links)
            if(threads)
                target_precompile_headers(${target} PRIVATE ${qt_headers} <gtest/gtest.h>)
            else()
                target_precompile_headers(${target} REUSE_FROM lumora_testsupport)
                target_compile_options(${target} PRIVATE ${test_level})
            endif()
        elseif(type STREQUAL "STATIC_LIBRARY" AND "Qt6::Widgets" IN_LIST links)
            if(threads)
                target_precompile_headers(${target} PRIVATE ${qt_headers})
            else()
                target_precompile_headers(${target} REUSE_FROM platform_ui)
            endif()
        endif()
    endforeach()
endfunction()

# lumora_program_module(<name> SOURCES <files...> LIBS <targets...>)
# A module of the program folder that a program loads at the first use of its feature
# (platform/component/ProgramModule.h), so that its libraries are not loaded at start.
# It takes what it shares with the program from the program's exported symbols.
function(lumora_program_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    lumora_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY LUMORA_PROGRAM_MODULES ${name})
endfunction()
