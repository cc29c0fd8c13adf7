# cmake -DROOT=<folder> -DFLOORS=core,connections,... -P relativeincludes.cmake
# Fails, naming the file and its include, when a source of a floor below ROOT
# includes by a relative path that leaves its folder ("../x/y.h").
string(REPLACE "," ";" _floors "${FLOORS}")
set(_found "")
foreach(_floor IN LISTS _floors)
  file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/${_floor}/*.h ${ROOT}/${_floor}/*.cpp)
  foreach(_f IN LISTS _files)
    file(STRINGS ${ROOT}/${_f} _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "include[ \t]*[\"<]([^\">]*\\.\\./[^\">]*)[\">]")
        string(APPEND _found "\n  ${_f}: ${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "Includes by relative path across floors:${_found}")
endif()
