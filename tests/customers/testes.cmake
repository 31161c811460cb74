quantara_teste(testes_customers
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/base_clientes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/teste_documentos.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/teste_critica_cliente.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/teste_clientes_tela.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/teste_cliente_arquivo.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/customers/teste_estado.cpp)
