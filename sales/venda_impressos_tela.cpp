// The sale screen's completion of a saved sale: receipts, the drawer, the fiscal hand-off, the e-mail and the
// additional data. The rules are the headless functions beside; this binds them to the buttons and keys.
#include "components/ruve_pos_printer.h"
#include "data/utils.h"
#include "host/familia_pos_printer.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "sales/frm_dados_adic.h"
#include "sales/frm_venda.h"
#include "sales/mesa_vendas.h"
#include "sales/venda_email.h"
#include "sales/venda_nfe.h"
#include "sales/venda_nfe_pagina.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Completion steps act on a saved sale: their failures are shown, nothing of the sale changes.
template <class F> void mostrandoErro(F&& acao) {
    // Only ERUVeException is caught and shown. Any other type passes through to the caller, so a
    // step run here should report its failures as ERUVeException.
    try {
        acao();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

} // namespace

// Adds the completion buttons to one row and the print and fiscal boxes to the other. btnNFe,
// btnComprovante, btnComprovanteNaoFiscal, btnImprimirCarne and btnImprimirContrato are connected
// here but not created, so they must exist before this call.
void Tfrmvenda::montarConclusao(QHBoxLayout* documentos, QHBoxLayout* opcoes) {
    const auto botao = [&](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        // TabFocus keeps a mouse click from moving the focus, so the field being typed in does not
        // lose it when a button is pressed.
        b->setFocusPolicy(Qt::TabFocus);
        documentos->addWidget(b);
        return b;
    };
    btnNFCe = botao(QStringLiteral("Emissão - F2"));
    // The button is created in every mode and only hidden outside NFC-e and SAT, so the pointer
    // and its connection stay valid.
    btnNFCe->setVisible(ModoNFCe() || ModoSAT());
    btnCancelarCFe = botao(ModoNFCe() ? QStringLiteral("Opções - F6") : QStringLiteral("Cancelamento - F6"));
    btnCancelarCFe->setVisible(ModoNFCe() || ModoSAT());
    btnGaveta = botao(QStringLiteral("Abrir Gaveta - F11"));
    btnEmail = botao(QStringLiteral("E-&mail"));
    btnDadosAdic = botao(QStringLiteral("&Dados Adicionais..."));

    chkOcultarValor = new QCheckBox(QStringLiteral("Ocultar Valor"), this);
    chkExibirParcelas = new QCheckBox(QStringLiteral("Exibir Parcelas"), this);
    chkExibirParcelas->setChecked(true);
    chkExibirLogo = new QCheckBox(QStringLiteral("Exibir Logo"), this);
    // The company's switch only sets how the box starts; the operator may still check it.
    chkExibirLogo->setChecked(!m_dados->Config.OcultarLogo);
    chkCorteDuplo = new QCheckBox(QStringLiteral("Corte Duplo"), this);
    // The print options two by two, beside the fiscal boxes.
    auto* impressao = new QGridLayout;
    impressao->setVerticalSpacing(3);
    int n = 0;
    // The counter gives row and column: 0 to 3 land on (0,0), (0,1), (1,0) and (1,1).
    for (QCheckBox* c : {chkOcultarValor, chkExibirParcelas, chkExibirLogo, chkCorteDuplo}) {
        c->setFocusPolicy(Qt::TabFocus);
        impressao->addWidget(c, n / 2, n % 2);
        ++n;
    }
    // Row 2 is empty and takes the spare height, which keeps the boxes together at the top.
    impressao->setRowStretch(2, 1);
    opcoes->addLayout(impressao);

    // The fiscal columns of the header; the document numbers and answers are the sales desk's.
    TDataSource* fonte = &m_dados->FonteVendas();
    // Binds a box to a column of the open sale, so it follows the record without code to fill it.
    // Columns that the operator must not type into are made read-only.
    const auto campo = [&](const char* nome, bool somenteLeitura) {
        auto* e = new TDBEdit(this);
        e->SetDataSource(fonte);
        e->SetDataField(QString::fromLatin1(nome));
        e->setReadOnly(somenteLeitura);
        return e;
    };
    chkSomenteNF = new TDBCheckBox(QStringLiteral("NFe/Orçamento"), this);
    chkSomenteNF->SetDataSource(fonte);
    chkSomenteNF->SetDataField(QStringLiteral("SOMENTE_NF"));
    edtNF = campo("NF", true);
    edtDataNF = campo("DATANF", false);
    edtNumCF = campo("NUM_CF", false);
    edtNumCF->setMaxLength(10);
    edtPlacaDescVeic = campo("PLACA_DESC_VEIC", false);
    edtPlacaDescVeic->setMaxLength(200);
    MaiusculasAoDigitar(edtPlacaDescVeic);
    // NFe lends its widgets to this form: the combo box goes into the grid below, the pages into
    // the tabs in montarPaginasNFe. Adding them there gives them a new parent, so hiding NFe
    // itself does not hide them.
    NFe = new TfrmVendaNFe(*m_dados, this);
    NFe->hide();
    // Boxes two to a row, each after its label.
    const auto linhaDePares = [this](QGridLayout* grade, int linha,
                                     std::initializer_list<std::pair<QString, QWidget*>> pares) {
        // Each pair uses two columns: the first label and box go to 0 and 1, the second to 2 and
        // 3.
        int coluna = 0;
        for (const auto& [texto, caixa] : pares) {
            grade->addWidget(new QLabel(texto, this), linha, coluna++);
            grade->addWidget(caixa, linha, coluna++);
        }
    };
    // The fiscal boxes in three rows.
    auto* fiscal = new QGridLayout;
    fiscal->setVerticalSpacing(3);
    fiscal->addWidget(new QLabel(QStringLiteral("Natureza da Operação:"), this), 0, 0);
    // Spans columns 1 and 2, which leaves column 3 for the check box beside it.
    fiscal->addWidget(NFe->cbxNatureza, 0, 1, 1, 2);
    fiscal->addWidget(chkSomenteNF, 0, 3);
    linhaDePares(fiscal, 1,
                 {{QStringLiteral("Nº NFe:"), edtNF}, {QStringLiteral("Emissão NFe:"), edtDataNF}});
    linhaDePares(fiscal, 2,
                 {{QStringLiteral("Nº Vale:"), edtNumCF},
                  {QStringLiteral("Placa/Descrição Veículo"), edtPlacaDescVeic}});
    fiscal->setRowStretch(3, 1);
    opcoes->addLayout(fiscal, 1);
    grpCFe = new QGroupBox(ModoNFCe() ? QStringLiteral("NFCe - Nota Fiscal Consumidor Eletrônica")
                                      : QStringLiteral("SAT - CFe"),
                           this);
    auto* cfe = new QGridLayout(grpCFe);
    cfe->setContentsMargins(6, 2, 6, 4);
    cfe->setVerticalSpacing(3);
    edtNCFe = campo("N_CFE", true);
    edtDataCFe = campo("DATA_CFE", true);
    edtStatusCFe = campo("X_MOTIVO_CFE", true);
    edtChaveCFe = campo("CHAVE_CFE", true);
    linhaDePares(cfe, 0, {{QStringLiteral("Nº:"), edtNCFe}, {QStringLiteral("Data Emissão:"), edtDataCFe}});
    linhaDePares(cfe, 1,
                 {{QStringLiteral("Status:"), edtStatusCFe}, {QStringLiteral("Chave:"), edtChaveCFe}});
    // The key and the status are long: the group takes its share of the row's spare width.
    cfe->setColumnStretch(1, 1);
    cfe->setColumnStretch(3, 2);
    opcoes->addWidget(grpCFe, 1);

    connect(btnNFe, &QPushButton::clicked, this, [this] { NFeClick(); });
    connect(btnNFCe, &QPushButton::clicked, this, [this] { NFCeClick(); });
    connect(btnCancelarCFe, &QPushButton::clicked, this, [this] { CancelarCFeClick(); });
    // An empty name means no file: the receipt is previewed, or printed at once under layout L1.
    // GerarComprovante raises its errors, so they are caught and shown here.
    connect(btnComprovante, &QPushButton::clicked, this,
            [this] { mostrandoErro([this] { GerarComprovante(QString()); }); });
    connect(btnComprovanteNaoFiscal, &QPushButton::clicked, this, [this] { ComprovanteNaoFiscalClick(); });
    connect(btnImprimirCarne, &QPushButton::clicked, this, [this] { ImprimirCarneClick(); });
    connect(btnImprimirContrato, &QPushButton::clicked, this, [this] { ImprimirContratoClick(); });
    connect(btnGaveta, &QPushButton::clicked, this, [this] { AbrirGavetaClick(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { EmailClick(); });
    connect(btnDadosAdic, &QPushButton::clicked, this, [this] { DadosAdicClick(); });
}

// Needs NFe, so it has to run after montarConclusao.
void Tfrmvenda::montarPaginasNFe() {
    PageControl->addTab(NFe->pagNFe, QStringLiteral("NFe - Nota Fiscal Eletrônica"));
    PageControl->addTab(NFe->pagTransporte, QStringLiteral("Transporte"));
}

// Without an ini file the answer is false, and the reference is never taken from a null pointer.
bool Tfrmvenda::ModoNFCe() const {
    return m_dados->Fonte().Ini && talvex::sales::ModoNFCe(*m_dados->Fonte().Ini);
}

// Reads the boxes at the moment of the call, so a later click does not change a printout already
// under way.
talvex::sales::OpcoesImpressao Tfrmvenda::OpcoesImpressao() const {
    talvex::sales::OpcoesImpressao o;
    o.OcultarValor = chkOcultarValor->isChecked();
    o.ExibirParcelas = chkExibirParcelas->isChecked();
    o.ExibirLogo = chkExibirLogo->isChecked();
    o.CorteDuplo = chkCorteDuplo->isChecked();
    return o;
}

// Raises instead of showing a message, because it has two kinds of caller: the receipt button,
// which shows the error, and the e-mail dialog, whose callback is expected to raise when the PDF
// could not be made.
void Tfrmvenda::GerarComprovante(const QString& aNomeArquivo) {
    if (m_dados->CodVenda() <= 0)
        throw ERUVeException(QStringLiteral("Nenhuma saída selecionada."));
    talvex::sales::GerarComprovante(m_dados->Conexao(), m_dados->Sessao().CodEmpresa, m_dados->CodVenda(),
                                    aNomeArquivo, OpcoesImpressao());
}

namespace {

void imprimirVendaPrazo(talvex::sales::VendaDados& dados, talvex::sales::ImpressoVendaPrazo qual) {
    if (dados.CodVenda() <= 0)
        throw ERUVeException(QStringLiteral("Nenhuma saída selecionada."));
    // ImprimirVendaPrazo is empty until the program installs it; calling it then would raise
    // std::bad_function_call, which mostrandoErro does not catch.
    if (!talvex::sales::ImprimirVendaPrazo)
        throw ERUVeException(QStringLiteral("O carnê e o contrato não estão disponíveis nesta instalação."));
    talvex::sales::ImprimirVendaPrazo(dados.Conexao(), dados.Sessao().CodEmpresa, dados.CodVenda(), qual);
}

} // namespace

void Tfrmvenda::ImprimirCarneClick() {
    mostrandoErro([this] { imprimirVendaPrazo(*m_dados, talvex::sales::ImpressoVendaPrazo::Carne); });
}

void Tfrmvenda::ImprimirContratoClick() {
    mostrandoErro([this] { imprimirVendaPrazo(*m_dados, talvex::sales::ImpressoVendaPrazo::Contrato); });
}

void Tfrmvenda::OferecerComprovante() {
    // Done before the question, so that the focus is on the receipt button once the box closes,
    // whatever the answer.
    btnComprovante->setFocus();
    if (ApplicationMessageBox(QStringLiteral("Imprimir comprovante?"), QStringLiteral("Saídas"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_dados->Config.ComprovanteA4)
        btnComprovante->click();
    else
        ComprovanteNaoFiscalClick();
}

void Tfrmvenda::ComprovanteNaoFiscalClick() {
    // The receipt is read from the database, so a sale still being edited or without a number is
    // ignored without a message.
    if (m_dados->Editando() || m_dados->CodVenda() <= 0)
        return;
    mostrandoErro([&] {
        auto* impressora = talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>();
        if (!impressora || !m_dados->Fonte().Ini)
            throw ERUVeException(QStringLiteral("Impressora não configurada."));
        // Everything is read and the text is complete before the printer is used, so a failure in
        // either step leaves no half-printed receipt.
        const auto dados = talvex::sales::LerDadosComprovante(m_dados->Conexao(), m_dados->CodVenda(),
                                                              m_dados->Sessao().CodEmpresa);
        // Taken once, so the text and the logo follow the same state of the boxes.
        const auto o = OpcoesImpressao();
        const auto impressos = talvex::sales::MontarComprovantePos(
            dados, o, m_dados->LerDataServidor(),
            talvex::sales::ExtensoComprovante::De(*m_dados->Fonte().Utils));
        talvex::sales::ImprimirComprovantePos(*impressora->RUVePosPrinter1, *m_dados->Fonte().Ini, impressos,
                                              o.ExibirLogo);
    });
}

void Tfrmvenda::AbrirGavetaClick() {
    // Needs no open sale, so the drawer also opens while one is being edited or none is selected.
    mostrandoErro([&] {
        auto* impressora = talvex::host::DaExecucao<talvex::host::FamiliaPosPrinter>();
        if (!impressora)
            throw ERUVeException(QStringLiteral("Impressora não configurada."));
        talvex::sales::AbrirGavetaPos(*impressora->RUVePosPrinter1);
    });
}

void Tfrmvenda::NFeClick() {
    if (m_dados->Editando() || m_dados->CodVenda() <= 0)
        return;
    // The hand-off works through the sales desk, which this form does not create; without one the
    // operator is asked to open "Saídas" and nothing is sent.
    talvex::sales::MesaVendas* mesa = m_mesa;
    if (!mesa) {
        MessageDlg(QStringLiteral("Abra a tela \"Saídas\" para emitir a nota desta venda."), mtWarning,
                   {mbOK});
        return;
    }
    mostrandoErro([&] { talvex::sales::EntregarNFe(*mesa, m_dados->CodVenda()); });
}

void Tfrmvenda::NFCeClick() {
    if (m_dados->Editando() || m_dados->CodVenda() <= 0)
        return;
    // Outside NFC-e mode the button issues the CF-e instead. This comes before the desk is looked
    // up, so that path does not ask for an open "Saídas" screen.
    if (!ModoNFCe()) {
        EmitirCFeClick();
        return;
    }
    talvex::sales::MesaVendas* mesa = m_mesa;
    if (!mesa) {
        MessageDlg(QStringLiteral("Abra a tela \"Saídas\" para emitir a NFC-e desta venda."), mtWarning,
                   {mbOK});
        return;
    }
    mostrandoErro([&] { talvex::sales::EmitirNFCe(*mesa, m_dados->CodVenda()); });
}

void Tfrmvenda::EmailClick() {
    // The dialog holds the ini file by reference, so without one it cannot be opened.
    if (m_dados->Editando() || m_dados->CodVenda() <= 0 || !m_dados->Fonte().Ini)
        return;
    mostrandoErro([&] {
        // Read before the dialog is built, so a failure here shows its message and no dialog
        // appears.
        const auto venda = talvex::sales::LerVendaEmail(m_dados->Conexao(), m_dados->CodVenda());
        // The callback captures this form, which is valid because exec() returns before the dialog
        // goes out of scope. The PDF follows the print options as they are when it is written.
        talvex::sales::TfrmSaidaEmail dlg(
            *m_dados->Fonte().Ini, venda, [this](const QString& arquivo) { GerarComprovante(arquivo); },
            this);
        dlg.exec();
    });
}

void Tfrmvenda::DadosAdicClick() {
    // Gets the form's own sales dataset, not a copy, and opens during editing too, unlike the
    // receipt and e-mail buttons.
    TfrmDadosAdic dlg(m_dados->ZTVendas(), this);
    dlg.exec();
}
