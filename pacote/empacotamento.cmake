# Pacote Debian (cpack -G DEB): programa, entrada de menu, ícone, páginas de ajuda e modelo
# de configuração. O executável fica em /usr/lib/quantara; /usr/bin/quantara prepara a pasta
# do usuário e o chama.
include(GNUInstallDirs)
install(TARGETS quantara RUNTIME DESTINATION lib/quantara)
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/quantara.sh DESTINATION bin RENAME quantara)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quantara.desktop DESTINATION share/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quantara.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/config/quantara.conf DESTINATION share/quantara)
if(EXISTS ${CMAKE_SOURCE_DIR}/ajuda)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/ajuda/ DESTINATION share/quantara/ajuda)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "QUANTARA <suporte@quantara.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão financeira de pequenas empresas de serviços")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quantara)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # quantara_<versão>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Módulos e bibliotecas carregados em tempo de execução (a libcurl, a libsodium e a libpq no
# primeiro uso), que o dpkg-shlibdeps não enxerga.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libcurl4, libsodium23, libpq5, libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc, libqt6svg6, qt6-translations-l10n")
# pg_dump e pg_restore: cópia de segurança e restauração de uma base PostgreSQL.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client")
include(CPack)
