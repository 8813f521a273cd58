# Fails when a folder of src/ includes a header of a folder it must not.
#
#   cmake -DSOURCE_DIR=<folder holding src/> -P tools/CheckModuleIncludes.cmake
#
# Each first-level folder of src/ is a module (a subfolder such as
# commands/file or mainwindow/glyphs belongs to its module); a header
# belongs to the module whose folder holds it. A quoted #include naming a
# header of another module must be one of the arrows below. The link lines
# of src/*/CMakeLists.txt follow the same arrows; this check also catches an
# include that a wider link through another library would let by.

cmake_minimum_required(VERSION 3.25)

set(allowed_core "")
set(allowed_platform "")
set(allowed_storage core)
set(allowed_access core storage platform)
set(allowed_reports core storage platform)
set(allowed_commands core storage platform reports access)
set(allowed_mainwindow commands core platform reports access)
set(allowed_cli core storage reports)
set(modules core platform storage access reports commands mainwindow cli)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "give -DSOURCE_DIR=<the folder holding src/>")
endif()
get_filename_component(src "${SOURCE_DIR}/src" ABSOLUTE)

# Which module each header belongs to; a name in two modules is ambiguous.
set(failures "")
foreach(module IN LISTS modules)
    file(GLOB_RECURSE headers RELATIVE "${src}/${module}" "${src}/${module}/*.h")
    foreach(header IN LISTS headers)
        get_filename_component(name "${header}" NAME)
        if(DEFINED owner_${name} AND NOT owner_${name} STREQUAL module)
            list(APPEND failures
                 "${name} is a header of both ${owner_${name}} and ${module}")
        endif()
        set(owner_${name} ${module})
    endforeach()
endforeach()

foreach(module IN LISTS modules)
    file(GLOB_RECURSE sources RELATIVE "${src}"
         "${src}/${module}/*.h" "${src}/${module}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${src}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
            get_filename_component(name "${path}" NAME)
            if(NOT DEFINED owner_${name})
                continue()
            endif()
            set(target ${owner_${name}})
            if(target STREQUAL module)
                continue()
            endif()
            if(NOT target IN_LIST allowed_${module})
                list(APPEND failures "src/${source} (${module}) includes ${name} (${target})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(LENGTH failures count)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "${count} include(s) across modules that are not allowed:\n  ${text}")
endif()
message(STATUS "every include across modules is allowed")
