# Warnings and sanitizers applied to every target of the project.
add_compile_options(-Wall -Wextra)
if(ZARBIX_WERROR)
  add_compile_options(-Werror)
endif()
if(ZARBIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZARBIX_FUZZ)
  # Everything is instrumented for coverage and checked by the sanitizers; only the fuzz targets
  # link libFuzzer's main. Compilers without libFuzzer leave the option without effect.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
  check_cxx_source_compiles("#include <cstddef>
#include <cstdint>
extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }" ZARBIX_HAS_LIBFUZZER)
  unset(CMAKE_REQUIRED_FLAGS)
  if(ZARBIX_HAS_LIBFUZZER)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  else()
    message(WARNING "ZARBIX_FUZZ: ${CMAKE_CXX_COMPILER_ID} cannot build libFuzzer targets (-fsanitize=fuzzer); "
                    "configure with CC=clang CXX=clang++; the fuzz targets are skipped")
    set(ZARBIX_FUZZ OFF)
  endif()
endif()
