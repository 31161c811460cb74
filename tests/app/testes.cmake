quantara_teste(testes_app
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_inicio.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_linha_comando.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_telas_cabem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/teste_alteracoes_telas.cpp)
# Pacote Debian gerado e conferido com dpkg-deb -c / -I.
add_test(NAME pacote_deb COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/pacote_deb.sh ${CMAKE_BINARY_DIR}
                                  ${CMAKE_BINARY_DIR}/pacote_teste)
set_tests_properties(pacote_deb PROPERTIES TIMEOUT 600)
