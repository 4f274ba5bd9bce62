#pragma once

#include "commerce/quotes/cons_orc.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/escolha_destino.h"
#include "registers/tela_codigo_barras.h"

#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TDBConnection;
class TDBGrid;
class Tfrmorc;
namespace talvex::commerce {
struct SessaoOrc;
}

// "Orçamentos": the older quote search. Lists and filters the quotes with the items of the current one,
// prints them through the installed quote printouts, copies one, and docks the entry screen in "Cadastro";
// leaving a quote being edited asks first.
class Tfrmconsorc : public QWidget,
                    public talvex::registers::DestinoEscolha,
                    public talvex::registers::TelaCodigoBarras,
                    public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the work connection and session it is given.
    Tfrmconsorc(TDBConnection& base, const talvex::commerce::SessaoOrc& sessao, QWidget* parent = nullptr);
    ~Tfrmconsorc() override;

    // "Fechar": the tab host closes the active tab.
    static inline std::function<void(QWidget* tela)> OnFechar;

    talvex::commerce::ConsOrcDados& Dados() { return *m_dados; }
    Tfrmorc* Orc() const { return m_orc; }

    // The search; false (with "Data Inválida!") for a date box that is not a date.
    bool Pesquisar(int codOrc = 0);
    // "Cadastro" on the quote of the code (codigo < 1: the current one).
    void LocalizaCadastro(int codigo);
    // The older quote printout of one quote: the preview, or a PDF at the path. False with the printout's
    // message when it could not be made or none is installed.
    bool GerarOrc(int aCodOrc, const QString& caminhoPDF = QString());
    // The receipt-printer copy of the quote as the entry screen holds it (header and items).
    bool ImprimirCupom();
    // The text of "Data inicial:" as typed ("  /  /    " when empty).
    QString DataInicialTexto() const;

    bool EmEdicao() const override;
    bool SalvarEdicao() override;
    void DescartarEdicao() override;
    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;
    bool ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) override;
    QString TextoPesquisaProduto(const QString& aba) override;
    QLineEdit* CampoCodigoBarras() override;
    void LerCB() override;

    QTabWidget* PageControl = nullptr;
    QLineEdit *edtPesquisar = nullptr, *edtDataInicial = nullptr, *edtDataFinal = nullptr,
              *edtValorTotal = nullptr;
    QButtonGroup* rgConsulta = nullptr;
    TDBGrid *grdOrcamentos = nullptr, *grdItens = nullptr;
    QPushButton *btnProposta = nullptr, *btnRelatorio = nullptr, *btnDuplicar = nullptr, *btnFechar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montar();
    void montarFiltros(QWidget* consulta, QVBoxLayout* lc);
    void montarGrades(QWidget* consulta, QVBoxLayout* lc);
    void montarComandos(QWidget* consulta, QVBoxLayout* lc);
    void ligarComandos();
    void mostrarTotal();
    void imprimirPropostas();
    void imprimirRelatorio();
    bool podeSairDoCadastro();
    QList<int> selecionados();

    std::unique_ptr<TDBConnection> m_sessao;
    std::unique_ptr<talvex::commerce::ConsOrcDados> m_dados;
    bool m_ocultarSoPrecos = false;
    Tfrmorc* m_orc = nullptr;
    bool m_montando = true;
    int m_pagina = 0;
};
