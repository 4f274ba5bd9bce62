#pragma once

#include "registers/escolha_destino.h"

#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TDBGrid;

namespace talvex::registers {
class ListaPorDemanda;
} // namespace talvex::registers

// The search screen of a register: "Pesquisar:" (upper case), "Ativa Incidência", the ordering, the result
// grid fetched as it shows its rows and "Fechar" on its "Consulta" page, the register docked in its
// "Cadastro" page. Leaving the register's page or closing the screen while the register edits asks first.
class TTelaPesquisa : public QWidget, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    ~TTelaPesquisa() override;

    // Closes the screen's tab; the program points it at its tab host.
    static inline std::function<void(QWidget* tela)> OnFechar;

    QTabWidget* PageControl1 = nullptr;
    QWidget *tbsConsulta = nullptr, *tbsCadastro = nullptr;
    QLineEdit* edtPesquisar = nullptr;
    QCheckBox* chkIncidencia = nullptr;
    QComboBox* cbxOrdenacao = nullptr;
    TDBGrid* grdConsulta = nullptr;
    QPushButton* btnFechar = nullptr;

    virtual void Pesquisar() = 0;
    virtual void LocalizaCadastro(int codigo) = 0;

protected:
    explicit TTelaPesquisa(QWidget* parent);
    // Builds the pages over the register's list; the buttons row takes the screen's own buttons before
    // "Fechar".
    QBoxLayout* montar(const QString& caption, const QStringList& ordens, TDataSource* lista,
                       talvex::registers::ListaPorDemanda& demanda);
    // Docks the register, puts "Fechar" last and runs the first search.
    void acoplar(QWidget* cadastro);
    virtual bool editando() const = 0;
    // Discards the register's edit and puts its buttons back to browsing.
    virtual void descartar() = 0;
    virtual QString perguntaAoFechar() const;
    void closeEvent(QCloseEvent* e) override;

private:
    void paginaMudou(int indice);
    QBoxLayout* m_botoes = nullptr;
    int m_paginaAnterior = 0;
    bool m_mudandoPagina = false;
};
