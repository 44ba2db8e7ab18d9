# The browser build's libraries: built for WebAssembly from Debian's source packages by
# tools/ensure-web-deps into a cached sysroot (FD_WEB_SYSROOT; found by running the script when not
# given), and the header-only ones as Debian installs them. Defines what the desktop build's
# find_package calls would: nlohmann_json::nlohmann_json, glm::glm, BULLET_*, RECAST_*/DETOUR_LIB,
# TinyGLTF::TinyGLTF, STB_*, and FD_WEB_SDL (SDL2, SDL2_ttf, FreeType) for the client.
if(NOT FD_WEB_SYSROOT)
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/ensure-web-deps
    OUTPUT_VARIABLE out RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tools/ensure-web-deps failed (exit ${rc}); its build logs are in its cache folder")
  endif()
  string(REGEX REPLACE ".*\n" "" out "${out}")
  set(FD_WEB_SYSROOT ${out})  # asked again at each configure: the cache's key follows the script
endif()
if(NOT EXISTS ${FD_WEB_SYSROOT}/lib/libSDL2.a)
  message(FATAL_ERROR "FD_WEB_SYSROOT ${FD_WEB_SYSROOT} holds no libSDL2.a: run tools/ensure-web-deps")
endif()
set(inc ${FD_WEB_SYSROOT}/include)
set(lib ${FD_WEB_SYSROOT}/lib)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${inc})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${inc})

set(BULLET_INCLUDE_DIRS ${inc}/bullet)
set(BULLET_LIBRARIES ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)
set(RECAST_INCLUDE ${inc}/recastnavigation)
set(RECAST_LIB ${lib}/libRecast.a)
set(DETOUR_LIB ${lib}/libDetour.a)

# tinygltf and stb_image are header libraries: their implementation is compiled once here.
set(STB_INCLUDE ${inc}/stb)
add_library(fd_web_tinygltf STATIC ${CMAKE_CURRENT_SOURCE_DIR}/web/TinyGltf.cpp)
target_include_directories(fd_web_tinygltf SYSTEM PUBLIC ${inc} ${inc}/stb)
add_library(TinyGLTF::TinyGLTF ALIAS fd_web_tinygltf)
set(STB_LIB "")

add_library(fd_web_sdl INTERFACE)
target_include_directories(fd_web_sdl SYSTEM INTERFACE ${inc}/SDL2 ${inc}/freetype2)
target_link_libraries(fd_web_sdl INTERFACE ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2.a)
