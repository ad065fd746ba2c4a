# lumora_add_control(<target> OUTPUT_NAME <file name> SOURCES <files...> LIBS <targets...>)
#
# A control library: a shared library in the program folder, named <file name>.so, that
# exports exactly the four entry points (DllCanUnloadNow, DllGetClassObject,
# DllRegisterServer, DllUnregisterServer) and hides everything else. SOURCES holds the
# file with LUMORA_CONTROL_LIBRARY(...); LIBS the control's own static library.
set(LUMORA_CONTROL_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/ControlExports.map CACHE INTERNAL "")

function(lumora_add_control target)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_OUTPUT_NAME)
        set(ARG_OUTPUT_NAME ${target})
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} mapcontrols_common)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${ARG_OUTPUT_NAME}
        PREFIX ""
        SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY ${LUMORA_PROGRAM_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS ${LUMORA_CONTROL_EXPORTS_MAP})
    target_link_options(${target} PRIVATE
        "LINKER:--version-script=${LUMORA_CONTROL_EXPORTS_MAP}"
        "LINKER:-z,defs"
        "LINKER:--as-needed")
    lumora_warnings(${target})
endfunction()
