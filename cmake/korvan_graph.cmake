# The module graph: each library's include view, its header units, what it
# sees and links, and the records the checks read (layers/graph.txt and
# layers/objects.txt in the build folder), for the modules named in
# KORVAN_MODULES under src/ and for the service.

# The include check (tests/) holds these records to what the compiler opened
# for each object file, as ninja records it; another generator keeps no such
# record, and the build is not made without its check.
if(NOT CMAKE_GENERATOR MATCHES "Ninja")
  message(FATAL_ERROR "The include check (include_graph_check) reads the record ninja keeps of the files each "
    "compile opened; the \"${CMAKE_GENERATOR}\" generator keeps none. Configure with -G Ninja "
    "(scripts/build does).")
endif()

# korvan_module_files(): the files of each module of KORVAN_MODULES (under
# src/) and of the service, relative to its folder, ui/ among them:
# KORVAN_FILES_<module>. A file added or removed configures again.
function(korvan_module_files)
  foreach(module ${KORVAN_MODULES} service)
    if(module STREQUAL "service")
      set(folder ${CMAKE_SOURCE_DIR}/service)
    else()
      set(folder ${CMAKE_SOURCE_DIR}/src/${module})
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
    list(FILTER files EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
    set_property(GLOBAL PROPERTY KORVAN_FILES_${module} ${files})
  endforeach()
endfunction()

# korvan_view(<target> <view> <logic|window> modules...): <view>, a folder
# holding those modules (service: the development service), becomes the
# target's private include path. Each module in it is a folder of its own with
# a link to each of the module's files, so a path from one of them with ".."
# in it stays inside the view. A logic view leaves out each module's ui/
# folder: logic never opens window code, however the include is spelt.
function(korvan_view target view_name kind)
  set(view ${CMAKE_BINARY_DIR}/layers/${view_name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(seen ${ARGN})
    if(seen STREQUAL "service")
      set(folder ${CMAKE_SOURCE_DIR}/service)
    else()
      set(folder ${CMAKE_SOURCE_DIR}/src/${seen})
    endif()
    get_property(files GLOBAL PROPERTY KORVAN_FILES_${seen})
    set(made)
    foreach(file ${files})
      if(kind STREQUAL "logic" AND file MATCHES "^ui/")
        continue()
      endif()
      get_filename_component(dir ${view}/${seen}/${file} DIRECTORY)
      if(NOT dir IN_LIST made)
        file(MAKE_DIRECTORY ${dir})
        list(APPEND made ${dir})
      endif()
      file(CREATE_LINK ${folder}/${file} ${view}/${seen}/${file} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
  set_property(GLOBAL APPEND PROPERTY KORVAN_TARGETS ${target})
  set_property(GLOBAL PROPERTY KORVAN_VIEW_${target} ${view_name} ${kind} ${ARGN})
endfunction()

# korvan_headers_alone(<library> <module>): every header of korvan_<library>
# compiles on its own, with only the include path the library has, as part of
# the normal build. A header is compiled in the translation units that include
# it, and those may see more than its library does (a core header included
# only by computation's sources sees computation there); here it is compiled
# once in a unit of its own, so an include of a module the library does not
# see fails the build however it is spelt. The library's headers are every
# file of its folder (a logic library's leaves out ui/, the window library's)
# other than C++ sources and CMakeLists.txt, whatever their extension.
function(korvan_headers_alone library module)
  get_target_property(links korvan_${library} LINK_LIBRARIES)
  get_property(files GLOBAL PROPERTY KORVAN_FILES_${module})
  set(units)
  foreach(file ${files})
    if(file MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|C)$")
      continue()
    endif()
    if(library MATCHES "_ui$" AND NOT file MATCHES "^ui/")
      continue()
    endif()
    if(NOT library MATCHES "_ui$" AND file MATCHES "^ui/")
      continue()
    endif()
    set(unit ${CMAKE_BINARY_DIR}/headers_alone/${library}/${file}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include <${module}/${file}>\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(korvan_${library}_headers OBJECT ${units})
  set_property(GLOBAL PROPERTY KORVAN_HEADER_UNITS_${library} korvan_${library}_headers)
  target_include_directories(korvan_${library}_headers PRIVATE ${CMAKE_BINARY_DIR}/layers/${library})
  if(links)
    target_link_libraries(korvan_${library}_headers PRIVATE ${links})
  endif()
  # Nothing of these units is linked: no moc, no optimisation, no debug information.
  set_target_properties(korvan_${library}_headers PROPERTIES AUTOMOC OFF)
  target_compile_options(korvan_${library}_headers PRIVATE -O0 -g0)
endfunction()

# korvan_graph(<library> SEES modules... LINKS libraries...): korvan_<library>
# sees those modules through its private include path and links those
# libraries. Both are kept (global properties KORVAN_SEES_<library>,
# KORVAN_LINKS_<library>) for the programs and tests that use the library and
# for the include check. Each of its headers compiles on its own with that
# include path (korvan_headers_alone).
function(korvan_graph library)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SEES;LINKS")
  # The main window's module, app, is window code throughout.
  set(kind logic)
  if(library MATCHES "_ui$" OR library STREQUAL "app")
    set(kind window)
  endif()
  korvan_view(korvan_${library} ${library} ${kind} ${ARG_SEES})
  set_property(GLOBAL PROPERTY KORVAN_LIBRARY_OF_korvan_${library} ${library})
  target_link_libraries(korvan_${library} PUBLIC ${ARG_LINKS})
  if(library STREQUAL "service_logic")
    korvan_headers_alone(${library} service)
  else()
    string(REGEX REPLACE "_ui$" "" module ${library})
    korvan_headers_alone(${library} ${module})
  endif()
  set_property(GLOBAL PROPERTY KORVAN_SEES_${library} ${ARG_SEES})
  set_property(GLOBAL PROPERTY KORVAN_KIND_${library} ${kind})
  set_property(GLOBAL PROPERTY KORVAN_LINKS_${library} ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY KORVAN_LIBRARIES ${library})
endfunction()

# korvan_module(<module>[_ui] SOURCES files... LINKS libraries... [SEES modules...])
# SEES, when given, replaces "every module below": the module sees those and itself.
function(korvan_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS;SEES")
  string(REGEX REPLACE "_ui$" "" module ${name})
  list(FIND KORVAN_MODULES ${module} position)
  if(position LESS 0)
    message(FATAL_ERROR "unknown module ${module}")
  endif()
  if(ARG_SEES)
    set(seen_modules ${ARG_SEES} ${module})
  else()
    list(SUBLIST KORVAN_MODULES 0 ${position} seen_modules)
    list(APPEND seen_modules ${module})
  endif()
  add_library(korvan_${name} STATIC ${ARG_SOURCES})
  korvan_graph(${name} SEES ${seen_modules} LINKS ${ARG_LINKS})
endfunction()

# korvan_uses(<target> libraries...): a program, tool or test links those
# libraries and sees what each of them sees, window code too when one of them
# is a window library.
function(korvan_uses target)
  set(seen_modules)
  set(kind logic)
  foreach(library ${ARGN})
    string(REGEX REPLACE "^korvan_" "" name ${library})
    get_property(sees GLOBAL PROPERTY KORVAN_SEES_${name})
    get_property(library_kind GLOBAL PROPERTY KORVAN_KIND_${name})
    list(APPEND seen_modules ${sees})
    if(library_kind STREQUAL "window")
      set(kind window)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES seen_modules)
  korvan_view(${target} ${target} ${kind} ${seen_modules})
  set_property(TARGET ${target} PROPERTY KORVAN_SEES ${seen_modules})
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# korvan_linked_plain(<target> <out>): the libraries built here that <target>
# links, directly or through one another, other than the graph's libraries
# (korvan_graph) and what is imported: their objects are the target's own for
# the checks. <out>_LINKS: the graph's libraries linked, through them too.
function(korvan_linked_plain target out)
  get_property(graph_libraries GLOBAL PROPERTY KORVAN_LIBRARIES)
  list(TRANSFORM graph_libraries PREPEND korvan_)
  set(plain)
  set(links)
  set(open ${target})
  set(seen ${target})
  while(open)
    list(POP_FRONT open next)
    get_target_property(linked ${next} LINK_LIBRARIES)
    if(NOT linked)
      continue()
    endif()
    foreach(library ${linked})
      # A link made from another folder carries that folder's marks (::@...).
      if(library MATCHES "^::@" OR NOT TARGET ${library} OR library IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${library})
      if(library IN_LIST graph_libraries)
        list(APPEND links ${library})
        continue()
      endif()
      get_target_property(imported ${library} IMPORTED)
      get_target_property(type ${library} TYPE)
      if(imported OR type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      list(APPEND plain ${library})
      list(APPEND open ${library})
    endforeach()
  endwhile()
  set(${out} ${plain} PARENT_SCOPE)
  set(${out}_LINKS ${links} PARENT_SCOPE)
endfunction()

# korvan_write_graph(): the module graph as the build declares it, for the
# include check and the state test, once every target is known:
# layers/graph.txt, one line a target (a library: logic or window code, its
# folder, its view, the modules it sees, the libraries of ours it links, as
# linked, through libraries that are not the graph's too; a program or test:
# "-" for both folder and links), with "root" naming the folder every file of
# which belongs to one library, and "generated <target> <folder or file>"
# naming what the build generates for a target in the build folder: a
# library's folder there (src/core -> <build>/src/core, its configured
# files), each build target's <target>_autogen/, the generated sources it
# lists. And layers/objects.txt, one line an object file: the graph's target,
# the build target, the file, and whose it is: "own", "headers" (a library's
# header units) or "linked" (a library built here that the graph's library
# links, judged as the library's own).
function(korvan_write_graph)
  get_property(targets GLOBAL PROPERTY KORVAN_TARGETS)
  set(graph "root ${CMAKE_SOURCE_DIR}/src\n")
  set(objects "")
  foreach(target ${targets})
    get_property(view GLOBAL PROPERTY KORVAN_VIEW_${target})
    list(POP_FRONT view view_name kind)
    string(REPLACE ";" "," sees "${view}")
    get_property(library GLOBAL PROPERTY KORVAN_LIBRARY_OF_${target})
    if(library)
      korvan_linked_plain(${target} plain)
      set(links ${plain_LINKS})
      list(TRANSFORM links REPLACE "^korvan_" "")
      string(REPLACE ";" "," links "${links}")
      if(NOT links)
        set(links "-")
      endif()
      if(library STREQUAL "service_logic")
        set(folder ${CMAKE_SOURCE_DIR}/service)
      elseif(library MATCHES "^(.*)_ui$")
        set(folder ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1}/ui)
      else()
        set(folder ${CMAKE_SOURCE_DIR}/src/${library})
      endif()
      set(name ${library})
      get_property(units GLOBAL PROPERTY KORVAN_HEADER_UNITS_${library})
      file(RELATIVE_PATH generated ${CMAKE_SOURCE_DIR} ${folder})
      string(APPEND graph "generated ${name} ${CMAKE_BINARY_DIR}/${generated}\n")
    else()
      set(name ${target})
      set(folder "-")
      set(links "-")
      set(units)
      set(plain)
    endif()
    string(APPEND graph "${name} ${kind} ${folder} ${CMAKE_BINARY_DIR}/layers/${view_name} ${sees} ${links}\n")
    foreach(built ${target} ${plain})
      get_target_property(binary_dir ${built} BINARY_DIR)
      get_target_property(autogen ${built} AUTOGEN_BUILD_DIR)
      if(NOT autogen)
        set(autogen ${binary_dir}/${built}_autogen)
      endif()
      string(APPEND graph "generated ${name} ${autogen}\n")
      get_target_property(sources ${built} SOURCES)
      get_target_property(source_dir ${built} SOURCE_DIR)
      foreach(source ${sources})
        if(source MATCHES "^\\$<")
          continue()
        endif()
        get_source_file_property(made ${source} TARGET_DIRECTORY ${built} GENERATED)
        if(made)
          if(NOT IS_ABSOLUTE ${source} AND NOT EXISTS ${source_dir}/${source})
            set(source ${binary_dir}/${source})
          endif()
          get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
          string(APPEND graph "generated ${name} ${source}\n")
        endif()
      endforeach()
    endforeach()
    foreach(built ${target} ${units} ${plain})
      if(built IN_LIST units)
        set(whose headers)
      elseif(built IN_LIST plain)
        set(whose linked)
      else()
        set(whose own)
      endif()
      string(APPEND objects "$<$<BOOL:$<TARGET_OBJECTS:${built}>>:${name} ${built} $<JOIN:$<TARGET_OBJECTS:${built}>, ${whose}\n${name} ${built} > ${whose}\n>")
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers/graph.txt "${graph}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers/objects.txt CONTENT "${objects}")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL korvan_write_graph)
