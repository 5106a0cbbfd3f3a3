# Shared build rules of the suite's folders.
#
# kvero_library(NAME [FOLDER dir] [LINKS ...])
#                               static library of every dir/*.cpp (src/ unless
#                               given) but main.cpp, linked to LINKS (Qt6::Widgets
#                               unless given); dir is its include folder
# kvero_tests(LIBRARY [PREFIX]) one QtTest executable per tests/tst_*.cpp, named
#                               PREFIX_tst_* (LIBRARY_tst_* unless given); a file
#                               named tst_*_x11.cpp needs a real X server and gets
#                               the CTest label "x11"; tst_*_wayland.cpp runs inside
#                               a headless GNOME and a headless KDE compositor
#                               (label "wayland");
#                               all others run offscreen
# kvero_program(NAME LIBRARY)   the program built from src/main.cpp, installed
#                               as kvero-NAME (plain names such as "rename"
#                               are taken by other commands)

function(kvero_library name)
  cmake_parse_arguments(arg "" "FOLDER" "LINKS" ${ARGN})
  if(NOT arg_FOLDER)
    set(arg_FOLDER src)
  endif()
  if(NOT arg_LINKS)
    set(arg_LINKS Qt6::Widgets)
  endif()
  set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  # moc does not notice a header that a later glob adds: when the list
  # changes, drop its stamp so that it runs again.
  string(SHA1 listed "${sources}")
  if(NOT listed STREQUAL "${KVERO_LISTED_${name}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    set(KVERO_LISTED_${name} "${listed}" CACHE INTERNAL "")
  endif()
  target_include_directories(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
endfunction()

function(kvero_tests library)
  if(NOT KVERO_TESTS)
    return()
  endif()
  set(prefix ${library})
  if(ARGC GREATER 1)
    set(prefix ${ARGV1})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  foreach(source ${tests})
    get_filename_component(test ${source} NAME_WE)
    set(target ${prefix}_${test})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${library} Qt6::Test)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
                               ${PROJECT_SOURCE_DIR}/common/testsupport)
    target_compile_definitions(${target} PRIVATE
      KVERO_BUILD_DIR="${CMAKE_BINARY_DIR}" KVERO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(test MATCHES "_wayland$")
      # Under GNOME's and KDE's compositors; skipped where one cannot start.
      foreach(desktop gnome kde)
        add_test(NAME ${target}_${desktop}
                 COMMAND ${PROJECT_SOURCE_DIR}/scripts/wayland-session.sh ${desktop}
                         env QT_QPA_PLATFORM=xcb $<TARGET_FILE:${target}>)
        set_tests_properties(${target}_${desktop} PROPERTIES LABELS wayland SKIP_RETURN_CODE 77)
      endforeach()
      continue()
    endif()
    add_test(NAME ${target} COMMAND ${target})
    if(test MATCHES "_x11$")
      set_tests_properties(${target} PROPERTIES LABELS x11)
    else()
      set_tests_properties(${target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
  endforeach()
endfunction()

function(kvero_program name library)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    install(PROGRAMS $<TARGET_FILE:${name}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME kvero-${name})
    # Stripped like install(TARGETS) would strip it: by `cmake --install --strip`
    # and in the package.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND ${CMAKE_STRIP} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kvero-${name}\")
    endif()")
  endif()
endfunction()
