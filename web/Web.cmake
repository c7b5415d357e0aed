# The browser build's settings, included by the top CMakeLists.txt under emscripten.
# scripts/web configures it with the libraries' prefix in CMAKE_PREFIX_PATH.

# Timed sequences hand over from one coroutine to the next by tail calls; exceptions
# carry the failures of hooks and sequences as on the desktop.
add_compile_options(-mtail-call -fexceptions)
add_link_options(-mtail-call -fexceptions)
# libc++ 13 keeps coroutines under std::experimental: web/include/coroutine gives the
# standard names, and clang warns of the experimental ones.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The libraries are static here; the game names the targets of the shared ones.
function(rd_web_library_targets)
  foreach(lib SDL2_ttf SDL2_image)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
      set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
  endforeach()
endfunction()
