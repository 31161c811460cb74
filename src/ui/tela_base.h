#pragma once
// Moldura de toda tela: Esc fecha pelo "sair" da tela, Ctrl+S aperta o "salvar", e o fechar (da
// tela, da janela ou do programa) pergunta "Salvar as alterações?" quando a tela foi alterada
// depois de carregada. O F1 continua por liga_ajuda (ui/ajuda.h), chamada no construtor.
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <initializer_list>

class QAbstractButton;
class QPushButton;

class TelaBase : public QWidget {
    Q_OBJECT
  public:
    explicit TelaBase(QWidget* pai = nullptr, Qt::WindowFlags f = {});
    ~TelaBase() override;

    // Há alterações do usuário ainda não salvas.
    bool f_alterada() const { return alterada_; }
    void marca_alterada();
    // Depois de carregar um registro e de salvar com sucesso.
    void limpa_alteracoes() { alterada_ = false; }

    // Esc: aperta o "sair" da tela ou, sem ele, fecha a tela. Telas com um quadro por cima
    // fecham o quadro antes.
    virtual void tecla_esc();
    // Ctrl+S: aperta o botão cmd_salvar (comum ou de figura) que diz "salvar"; falso quando não há.
    virtual bool tecla_salvar();
    // Salva pela pergunta; verdadeiro quando as alterações ficaram salvas (a tela limpou a marca).
    virtual bool salva_alteracoes();
    // O "Sim" da pergunta: salva o registro alterado com as suas chaves (as da primeira alteração) e,
    // na troca de registro, volta depois às chaves pedidas.
    bool salva_registro_alterado(bool volta_ao_pedido);

    // Antes de trocar de registro ou de fechar: com alterações, "Salvar as alterações?"
    // (Sim salva, Não descarta, Cancelar fica). Verdadeiro quando pode seguir. Na troca de
    // registro (fica_aberta) o salvar não fecha a tela.
    bool f_confirma_alteracoes(bool fica_aberta = false);
    // O salvar pedido pela troca de registro está em curso: fecha_tela não fecha.
    bool f_segura_aberta() const { return segura_aberta_; }

  protected:
    // Liga os controles de edição da tela (texto digitado, escolha de lista, marcas, textos
    // longos e grades) à marca de alteração. Chamar no fim do construtor.
    void vigia_alteracoes();
    // Controles que não são dados do registro (código de busca, filtros da consulta).
    void ignora_alteracoes(std::initializer_list<QWidget*> controles);
    // Controles que escolhem o registro (código, nome, lista, entrada/saída): não marcam alteração,
    // e o "Sim" da troca de registro salva o registro com as chaves como estavam na primeira
    // alteração; depois elas voltam ao registro pedido. Cancelar as volta ao registro alterado.
    void chaves_do_registro(std::initializer_list<QWidget*> controles);
    void closeEvent(QCloseEvent* e) override;
    // O controle c acaba de ser alterado pelo usuário (antes da marca: f_alterada() ainda diz se
    // já havia alterações). Para telas que gravam partes separadas.
    virtual void alterado_em(QWidget* c) { Q_UNUSED(c); }

  private:
    QList<QVariant> le_chaves() const;
    void poe_chaves(const QList<QVariant>& valores);

    QList<QPointer<QWidget>> chaves_;
    QList<QVariant> chaves_carregadas_; // as chaves na primeira alteração
    bool alterada_ = false;
    bool perguntando_ = false;
    bool segura_aberta_ = false;
};

// Botão visível e habilitado da tela com o nome dado.
QPushButton* f_botao_da_tela(QWidget* tela, const QString& nome);
// Aperta como o mouse: o foco passa ao botão antes (a caixa que perde o foco se critica) e volta à
// caixa depois, se a tela não o mandou para outro lugar.
void aperta_botao(QAbstractButton* b);

// Telas abertas com alterações não salvas, na ordem em que foram criadas.
QList<TelaBase*> telas_alteradas();
// Fim do programa: com telas alteradas, uma pergunta só, com a lista delas (Sim salva todas e só
// segue se todas salvaram, Não descarta, Cancelar fica). Verdadeiro quando pode encerrar.
bool f_confirma_saida_programa();
