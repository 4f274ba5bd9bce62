# The DF-e field tables are data: each folder's campos_*.campos, which scripts/gen-dfe-campos writes as the
# header campos_<name>.h at build time, into the build tree on the library's public include path (the source
# tree holds no header of that name, so "fiscal/cte/campos_cobranca.h" finds the generated one).
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(talvex_dfe_campos target)
  file(GLOB campos CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.campos)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(gerado ${CMAKE_CURRENT_BINARY_DIR}/gerado)
  set(headers)
  foreach(f IN LISTS campos)
    get_filename_component(n ${f} NAME_WE)
    set(out ${gerado}/${dir}/${n}.h)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen-dfe-campos ${f} ${out}
      DEPENDS ${f} ${CMAKE_SOURCE_DIR}/scripts/gen-dfe-campos ${CMAKE_SOURCE_DIR}/fiscal/dfe/conversao.h
      COMMENT "DF-e fields of ${dir}/${n}"
      VERBATIM)
    list(APPEND headers ${out})
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PUBLIC ${gerado})
endfunction()
