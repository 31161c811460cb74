list(APPEND NUCLEO_FONTES
  customers/cliente_dados.cpp customers/cliente_dados.h
  customers/cliente_arquivo.cpp customers/cliente_arquivo.h
  customers/estado_dados.cpp customers/estado_dados.h)
list(APPEND TELAS_FONTES
  customers/telas/FINClientes.cpp customers/telas/FINClientes_tela.cpp customers/telas/FINClientes_contatos.cpp
  customers/telas/FINClientes.h
  customers/telas/FINClienteAtualiza.cpp customers/telas/FINClienteAtualiza_tela.cpp customers/telas/FINClienteAtualiza.h
  customers/telas/FINEstado.cpp customers/telas/FINEstado_tela.cpp customers/telas/FINEstado.h)
