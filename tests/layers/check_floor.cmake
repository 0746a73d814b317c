# Compiles one header of every floor with the include path a floor's own code gets: the floor's
# own header and those of the floors below must compile, a header of any floor above must not be
# found. Run by ctest (tests/CMakeLists.txt), one floor per test.
#
# -DCXX=compiler -DFLOOR=name -DWORK=scratch folder
# -DFLOORS=a|b|c         all floors, lowest first
# -DPROBES=a/X.h|b/Y.h   one self-contained header per floor, in the same order
# -DINCLUDES=dir|dir     the floor library's include directories
string(REPLACE "|" ";" floors "${FLOORS}")
string(REPLACE "|" ";" probes "${PROBES}")
string(REPLACE "|" ";" includes "${INCLUDES}")
list(LENGTH floors count)
list(LENGTH probes probeCount)
if(NOT count EQUAL probeCount)
    message(FATAL_ERROR "${count} floors but ${probeCount} probe headers")
endif()
list(FIND floors "${FLOOR}" own)
if(own EQUAL -1)
    message(FATAL_ERROR "'${FLOOR}' is not a floor")
endif()

set(flags -std=c++20 -fsyntax-only)
foreach(dir IN LISTS includes)
    list(APPEND flags "-I${dir}")
endforeach()

file(MAKE_DIRECTORY "${WORK}")
set(faults "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    list(GET floors ${i} floor)
    list(GET probes ${i} header)
    set(probe "${WORK}/${FLOOR}_includes_${floor}.cpp")
    file(WRITE "${probe}" "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} ${flags} "${probe}" RESULT_VARIABLE result ERROR_VARIABLE errors
                    OUTPUT_QUIET)
    if(i LESS_EQUAL own)
        if(NOT result EQUAL 0)
            string(APPEND faults "${FLOOR} cannot include ${header} (floor ${floor}, at or below it):\n${errors}\n")
        endif()
    elseif(result EQUAL 0)
        string(APPEND faults "${FLOOR} includes ${header} of the higher floor ${floor}\n")
    elseif(NOT errors MATCHES "No such file or directory")
        string(APPEND faults "${FLOOR} including ${header} failed, but not for want of the file:\n${errors}\n")
    endif()
endforeach()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
