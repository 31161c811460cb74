list(APPEND NUCLEO_FONTES
  customers/documentos.cpp customers/documentos.h
  customers/cliente_dados.cpp customers/cliente_dados.h
  customers/cliente_arquivo.cpp customers/cliente_arquivo.h
  customers/estado_dados.cpp customers/estado_dados.h)
list(APPEND TELAS_FONTES
  customers/FINClientes.cpp customers/FINClientes_tela.cpp customers/FINClientes_contatos.cpp
  customers/FINClientes.h
  customers/FINClienteAtualiza.cpp customers/FINClienteAtualiza.h
  customers/FINEstado.cpp customers/FINEstado.h)
