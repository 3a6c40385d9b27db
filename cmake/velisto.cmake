# Shared helpers: warning flags, platform source selection, third-party lookups.

if(WIN32)
  set(VELISTO_PLATFORM windows)
else()
  set(VELISTO_PLATFORM linux)
endif()

function(velisto_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                         -Wno-sign-conversion -Wnon-virtual-dtor -Wold-style-cast)
  if(VELISTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Collects the sources below `dir`, leaving out the other platform's files.
# A file named *_windows.cpp builds only for Windows, *_linux.cpp / *_posix.cpp only for Linux.
function(velisto_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(kept)
  foreach(f IN LISTS all)
    get_filename_component(name "${f}" NAME_WE)
    if(WIN32 AND (name MATCHES "_linux$" OR name MATCHES "_posix$" OR name MATCHES "_linux_test$" OR name MATCHES "_posix_test$"))
      continue()
    endif()
    if(NOT WIN32 AND (name MATCHES "_windows$" OR name MATCHES "_windows_test$"))
      continue()
    endif()
    list(APPEND kept "${f}")
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# The icon font ships beside each program in its data/assets/fonts, where the engine registers
# it as an application font.
find_file(VELISTO_ICON_FONT MaterialIcons-Regular.ttf
  PATHS /usr/share/fonts/truetype/material-design-icons-iconfont
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Copies the icon font into `data_folder`/assets/fonts before `target` builds.
function(velisto_copy_icon_font target data_folder)
  set(copy "${data_folder}/assets/fonts/MaterialIcons-Regular.ttf")
  add_custom_command(OUTPUT "${copy}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${VELISTO_ICON_FONT}" "${copy}"
    DEPENDS "${VELISTO_ICON_FONT}")
  add_custom_target(${target}_icon_font DEPENDS "${copy}")
  add_dependencies(${target} ${target}_icon_font)
endfunction()

# nlohmann-json is header-only; the cross compiler must not see the host's /usr/include,
# so it gets a folder that holds only a link to the library's headers.
find_path(VELISTO_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VELISTO_JSON_INCLUDE "${CMAKE_BINARY_DIR}/third_party_include")
file(MAKE_DIRECTORY "${VELISTO_JSON_INCLUDE}")
file(CREATE_LINK "${VELISTO_NLOHMANN_DIR}/nlohmann" "${VELISTO_JSON_INCLUDE}/nlohmann" SYMBOLIC)
add_library(velisto_json INTERFACE)
target_include_directories(velisto_json SYSTEM INTERFACE "${VELISTO_JSON_INCLUDE}")
target_compile_definitions(velisto_json INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
