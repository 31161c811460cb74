list(APPEND NUCLEO_FONTES
  app/linha_comando.cpp app/linha_comando.h
  app/comandos.cpp app/comandos.h)
list(APPEND TELAS_FONTES
  app/inicio_janelas.cpp app/inicio_janelas.h app/sai_ao_mostrar.h
  app/registro_telas.cpp app/registro_telas.h)
