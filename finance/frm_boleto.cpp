/*
 * Shows the bank collection dialog, in which the operator picks an account, includes instalments
 * as slips, and then writes or reads bank files, queries the bank's API, prints, or sends the
 * slips by e-mail or WhatsApp. The dialog keeps little state: handlers copy the widgets into
 * Dados, call one operation on it, and mostrarDados copies the resulting grid, messages and button
 * flags back. Choosing an account comes first for bank traffic, because it decides between file
 * and API and enables the buttons. AbrirCobrancaBancaria loads the instalments, sets what depends
 * on them and runs the dialog modally.
 */
#include "finance/frm_boleto.h"

#include "data/tdm.h"
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/dao_recebimentos.h"
#include "finance/frm_boleto_email.h"
#include "host/familia_boleto.h"
#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using talvex::finance::TCobrancaBancaria;
using talvex::finance::TParcelaBoleto;

// Dados is built in the initializer list because the body already reads the accounts from it.
// m_parcelas keeps only the keys, which BitBtnIncluirBoletosClick hands over later.
TfrmBoleto::TfrmBoleto(talvex::finance::DadosCobranca dados, talvex::host::FamiliaBoleto& componentes,
                       const QList<int>& parcelas, QWidget* parent)
    : QDialog(parent), Dados(std::make_unique<TCobrancaBancaria>(std::move(dados), componentes)),
      m_parcelas(parcelas) {
    setWindowTitle(QStringLiteral("Cobrança Bancária"));
    setObjectName(QStringLiteral("frmBoleto"));
    resize(1100, 640);
    auto* topo = new QGridLayout;

    DBLookupComboBoxTitular = new QComboBox(this);
    DBLookupComboBoxTitular->setObjectName(QStringLiteral("DBLookupComboBoxTitular"));
    TDBQuery& contas = Dados->Contas();
    for (contas.First(); !contas.Eof(); contas.Next())
        DBLookupComboBoxTitular->addItem(QStringLiteral("%1 - %2 - %3 - %4")
                                             .arg(contas.FieldByName(QStringLiteral("TITULAR")).AsString(),
                                                  contas.FieldByName(QStringLiteral("NOMEBANCO")).AsString(),
                                                  contas.FieldByName(QStringLiteral("NUMCC")).AsString(),
                                                  contas.FieldByName(QStringLiteral("CIDADEAG")).AsString()),
                                         contas.FieldByName(QStringLiteral("CODCC")).AsInteger());
    // Starts with no account chosen, so the operator has to pick one explicitly; each item carries
    // its CODCC as data, which is what the click handler reads.
    DBLookupComboBoxTitular->setCurrentIndex(-1);
    topo->addWidget(new QLabel(QStringLiteral("Titular"), this), 0, 0);
    topo->addWidget(DBLookupComboBoxTitular, 0, 1, 1, 3);

    ComboBoxTipoRemessa = new QComboBox(this);
    ComboBoxTipoRemessa->addItems(TCobrancaBancaria::TiposRemessa());
    // The index of this list is passed on as TipoRemessa, so it stays -1 until the operator picks
    // a type.
    ComboBoxTipoRemessa->setCurrentIndex(-1);
    topo->addWidget(new QLabel(QStringLiteral("Tipo de Instrução/Remessa"), this), 1, 0);
    topo->addWidget(ComboBoxTipoRemessa, 1, 1);
    ckAgrupaBoleto = new QCheckBox(QStringLiteral("Agrupar boleto"), this);
    ckAgrupaBoleto->setEnabled(false);
    topo->addWidget(ckAgrupaBoleto, 1, 2);

    // Pointers to the members themselves, so that the loop can create each edit and store it in
    // its own field.
    QLineEdit** edits[] = {&edtInstrucoes1, &edtInstrucoes2, &edtInstrucoes3};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QStringLiteral("edtInstrucoes%1").arg(i + 1));
        topo->addWidget(new QLabel(QStringLiteral("Instrução %1").arg(i + 1), this), 2 + i, 0);
        topo->addWidget(*edits[i], 2 + i, 1, 1, 3);
        // One handler serves the three edits; it copies all of them, whichever was left.
        connect(*edits[i], &QLineEdit::editingFinished, this, &TfrmBoleto::edtInstrucoes1Exit);
    }
    ListBoxInstrucao = new QListWidget(this);
    ListBoxInstrucao->setMaximumHeight(70);
    topo->addWidget(ListBoxInstrucao, 5, 1, 1, 3);

    // The query filter of the bank API accounts.
    auto* consulta = new QHBoxLayout;
    cbClassificacao = new QComboBox(this);
    cbClassificacao->addItems({QStringLiteral("Data Vencimento"), QStringLiteral("Data Registro"),
                               QStringLiteral("Data Movimento")});
    MaskEdit1 = new QLineEdit(this);
    MaskEdit2 = new QLineEdit(this);
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker2 = new QDateEdit(QDate::currentDate(), this);
    const QPair<QLineEdit*, QDateEdit*> datas[] = {{MaskEdit1, DateTimePicker1},
                                                   {MaskEdit2, DateTimePicker2}};
    consulta->addWidget(cbClassificacao);
    for (const auto& [edit, picker] : datas) {
        edit->setInputMask(QStringLiteral("99/99/9999"));
        edit->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        QLineEdit* e = edit;
        // The link runs one way: picking a date fills the text, but typing a date does not move
        // the picker. The query reads the text, so that is the value that counts.
        connect(picker, &QDateEdit::dateChanged, this, [e](const QDate& d) {
            e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
            e->setFocus();
        });
        consulta->addWidget(edit);
        consulta->addWidget(picker);
    }
    rgIndicadorSituacao = new QGroupBox(this);
    auto* situacoes = new QHBoxLayout(rgIndicadorSituacao);
    // The order of creation matters: BitBtnRetornoClick uses a button's position as the situation
    // code, from 0 for "Nenhum" to 3 for "Cancelado". None is checked at first.
    for (const char* s : {"Nenhum", "Aberto", "Baixado", "Cancelado"})
        situacoes->addWidget(new QRadioButton(QString::fromUtf8(s), rgIndicadorSituacao));
    consulta->addWidget(rgIndicadorSituacao);
    topo->addLayout(consulta, 6, 0, 1, 4);

    StringGridBoletos = new QTableWidget(0, int(TCobrancaBancaria::Cabecalhos().size()), this);
    StringGridBoletos->setObjectName(QStringLiteral("StringGridBoletos"));
    StringGridBoletos->setHorizontalHeaderLabels(TCobrancaBancaria::Cabecalhos());
    StringGridBoletos->verticalHeader()->hide();
    StringGridBoletos->verticalHeader()->setDefaultSectionSize(22);
    StringGridBoletos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < TCobrancaBancaria::Larguras().size(); ++c)
        StringGridBoletos->setColumnWidth(c, TCobrancaBancaria::Larguras().at(c));

    ProgressBar1 = new QProgressBar(this);
    auto* botoes = new QHBoxLayout;
    BitBtnIncluirBoletos = new QPushButton(QStringLiteral("&Incluir Títulos"), this);
    BitBtnRemessa = new QPushButton(QStringLiteral("&Gerar Remessa"), this);
    BitBtnRetorno = new QPushButton(QStringLiteral("Ler &Retorno"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // Until an account is chosen there is nothing to write or read.
    BitBtnRemessa->setEnabled(false);
    BitBtnRetorno->setEnabled(false);
    auto* envio = new QGroupBox(QStringLiteral("Envio/Impressão"), this);
    auto* envioLayout = new QHBoxLayout(envio);
    BitBtnComp = new QPushButton(QStringLiteral("Imprimir"), envio);
    BitBtnEMAIL = new QPushButton(QStringLiteral("Enviar e-mail"), envio);
    btWhatsApp = new QPushButton(QStringLiteral("Enviar WhatsApp"), envio);
    btWhatsApp->setObjectName(QStringLiteral("btWhatsApp"));
    envioLayout->addWidget(BitBtnComp);
    envioLayout->addWidget(BitBtnEMAIL);
    envioLayout->addWidget(btWhatsApp);
    // Only when the company's gateway answers now.
    m_whatsApp = std::make_unique<talvex::finance::CanalWhatsAppBoleto>(
        talvex::finance::CanalWhatsAppBoletoDoPrograma(this));
    // Decided once, while the dialog is built; mostrarDados does not look at the channel again.
    btWhatsApp->setEnabled(*m_whatsApp && m_whatsApp->Online());
    for (QPushButton* b : {BitBtnIncluirBoletos, BitBtnRemessa, BitBtnRetorno})
        botoes->addWidget(b);
    botoes->addWidget(envio);
    botoes->addStretch();
    botoes->addWidget(btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(StringGridBoletos, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(botoes);

    // The run blocks the event loop, so the bar is repainted by processing events here. User input
    // is left out, otherwise a click could start a second operation in the middle of the first.
    Dados->OnProgresso = [this](int pos, int total) {
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(pos);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // activated is emitted for the operator's choice only, not when code changes the index, and
    // also when the same account is picked again, which reloads it.
    connect(DBLookupComboBoxTitular, qOverload<int>(&QComboBox::activated), this,
            &TfrmBoleto::DBLookupComboBoxTitularClick);
    connect(BitBtnIncluirBoletos, &QPushButton::clicked, this, &TfrmBoleto::BitBtnIncluirBoletosClick);
    connect(BitBtnRemessa, &QPushButton::clicked, this, &TfrmBoleto::BitBtnRemessaClick);
    connect(BitBtnRetorno, &QPushButton::clicked, this, &TfrmBoleto::BitBtnRetornoClick);
    connect(BitBtnComp, &QPushButton::clicked, this, &TfrmBoleto::BitBtnCompClick);
    connect(BitBtnEMAIL, &QPushButton::clicked, this, &TfrmBoleto::BitBtnEMAILClick);
    connect(btWhatsApp, &QPushButton::clicked, this, &TfrmBoleto::btWhatsAppClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the full definitions.
TfrmBoleto::~TfrmBoleto() = default;

void TfrmBoleto::DBLookupComboBoxTitularClick() {
    const QVariant cod = DBLookupComboBoxTitular->currentData();
    if (!cod.isValid())
        return;
    // Must come first: the API mode, the instructions and RemessaHabilitada read below are those
    // of the account selected here.
    Dados->SelecionarConta(cod.toInt());
    const bool api = Dados->UsaAPI();
    BitBtnRemessa->setText(api ? QStringLiteral("&Transmitir") : QStringLiteral("&Gerar Remessa"));
    BitBtnRetorno->setText(api ? QStringLiteral("&Consultar") : QStringLiteral("Ler &Retorno"));
    edtInstrucoes1->setText(Dados->Instrucoes[0]);
    edtInstrucoes2->setText(Dados->Instrucoes[1]);
    edtInstrucoes3->setText(Dados->Instrucoes[2]);
    // This is the only place that can turn the button on; mostrarDados can only turn it off. After
    // a run has cleared RemessaHabilitada, the account must be picked again for the button to come
    // back.
    BitBtnRemessa->setEnabled(Dados->RemessaHabilitada);
    // An API account can be queried even when the dialog was opened on listed instalments; reading
    // a return file needs RetornoPermitido.
    BitBtnRetorno->setEnabled(RetornoPermitido || api);
    mostrarDados();
}

// The same call serves both captions, "Gerar Remessa" and "Transmitir".
void TfrmBoleto::BitBtnRemessaClick() {
    Dados->GerarRemessaArquivo();
    mostrarDados();
}

void TfrmBoleto::BitBtnRetornoClick() {
    if (Dados->ContaAtual() > 0 && Dados->UsaAPI()) {
        TCobrancaBancaria::TFiltroConsultaAPI f;
        const auto radios = rgIndicadorSituacao->findChildren<QRadioButton*>();
        // With no button checked, Situacao keeps the default of the filter type.
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                f.Situacao = i;
        f.Classificacao = cbClassificacao->currentIndex();
        f.DataInicio = MaskEdit1->text();
        f.DataFinal = MaskEdit2->text();
        Dados->ConsultarBoletosAPI(f);
    } else {
        Dados->LerRetornoArquivo();
    }
    mostrarDados();
}

void TfrmBoleto::btWhatsAppClick() {
    Dados->EnviarWhatsApp(*m_whatsApp);
    mostrarDados();
}

void TfrmBoleto::BitBtnCompClick() {
    Dados->ImprimirBoletos();
    mostrarDados();
}

void TfrmBoleto::BitBtnEMAILClick() {
    int titulos = 0;
    try {
        // Titles are loaded before the e-mail dialog is created, and an error ends the command
        // with a message instead of opening it.
        titulos = Dados->CarregarTitulosParaEnvio();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Erro ao montar os boletos: ") + talvex::finance::cobranca::mensagemDe(e),
                   mtError, {mbOK});
        return;
    }
    mostrarDados();
    const QList<TParcelaBoleto>& parcelas = Dados->Parcelas();
    const QString tipo = parcelas.isEmpty() ? QString() : parcelas.first().TIPOPAGTO.trimmed();
    // The warning needs both conditions: nothing to send, and a first instalment that is neither
    // "DEPÓSITO" nor "BOLETO". With 0 titles and a first instalment of type "DEPÓSITO" the dialog
    // still opens; with no instalments the type is empty and the warning appears.
    if ((titulos == 0 || parcelas.isEmpty()) && tipo != QStringLiteral("DEPÓSITO") &&
        tipo != QStringLiteral("BOLETO")) {
        ShowMessage(QStringLiteral("Nenhum boleto incluído!"));
        return;
    }
    // The e-mail dialog works on this dialog's own Dados by reference; being modal and local, it
    // is gone before Dados can be.
    TfrmBoletoEmail email(*Dados, this);
    email.exec();
}

void TfrmBoleto::edtInstrucoes1Exit() {
    Dados->Instrucoes[0] = edtInstrucoes1->text();
    Dados->Instrucoes[1] = edtInstrucoes2->text();
    Dados->Instrucoes[2] = edtInstrucoes3->text();
    Dados->GravarInstrucoes();
}

void TfrmBoleto::BitBtnIncluirBoletosClick() {
    // Takes over the instruction texts explicitly, since a button triggered by its shortcut may
    // run while an edit still has the focus and has not reported the end of its editing.
    edtInstrucoes1Exit();
    Dados->TipoRemessa = ComboBoxTipoRemessa->currentIndex();
    Dados->AgruparBoleto = ckAgrupaBoleto->isChecked();
    Dados->IncluirTitulos(m_parcelas);
    mostrarDados();
}

// Brings the widgets in line with Dados after an operation. The grid is rebuilt in full: the row
// count follows Grade, and setItem takes ownership of each new item and deletes the one it
// replaces.
void TfrmBoleto::mostrarDados() {
    ListBoxInstrucao->clear();
    ListBoxInstrucao->addItems(Dados->ListaInstrucao);
    BitBtnIncluirBoletos->setEnabled(Dados->IncluirHabilitado);
    if (!Dados->RemessaHabilitada)
        BitBtnRemessa->setEnabled(false);
    StringGridBoletos->setRowCount(int(Dados->Grade.size()));
    for (int r = 0; r < Dados->Grade.size(); ++r)
        for (int c = 0; c < Dados->Grade[r].size(); ++c) {
            auto* item = new QTableWidgetItem(Dados->Grade[r][c]);
            item->setToolTip(Dados->Grade[r][c]); // a bank's rejection is longer than its column
            if (c == 3 || c == 7 || c >= 12)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGridBoletos->setItem(r, c, item);
        }
}

namespace talvex::finance {

void AbrirCobrancaBancaria(QWidget* parent, DadosCobranca dados, const QList<int>& instalments,
                           const QString& usuario) {
    bool mesmoCliente = true;
    // The screen lists the instalments it was opened for; opened for return reading it lists none.
    dados.Parcelas = instalments.isEmpty() ? QList<TParcelaBoleto>()
                                           : dados.RecebimentosDAO->ConsultarBoletos(instalments);
    // Compares each customer with the first one: CODCLI 7, 7, 9 gives false, while an empty list
    // stays true. It has to run before dados is moved into the dialog.
    for (const TParcelaBoleto& p : dados.Parcelas)
        mesmoCliente = mesmoCliente && p.CODCLI == dados.Parcelas.first().CODCLI;
    TfrmBoleto tela(std::move(dados), talvex::host::HostDaExecucao().Familia<talvex::host::FamiliaBoleto>(),
                    instalments, parent);
    tela.Dados->Usuario = usuario;
    // The constructor leaves grouping disabled, so a single instalment, or instalments of several
    // customers, keep it that way.
    if (instalments.size() > 1)
        tela.ckAgrupaBoleto->setEnabled(mesmoCliente);
    // Can be set after construction because it is first read when an account is picked.
    tela.RetornoPermitido = instalments.isEmpty();
    tela.exec();
}

QList<int> ParcelasParaCobranca(TDBConnection& conexao) {
    TDBQuery q(&conexao);
    // coalesce makes a null "NP" count as 0 and a null "BOLETO_BANCO" as false, so rows never
    // filled in are listed too. The key breaks ties between equal due dates, which keeps the order
    // stable.
    q.SQL.SetText(
        QStringLiteral(R"(select "ID_VCTOVENDA" from "VCTOVENDA" where coalesce("NP", 0) = 0 and )"
                       R"(coalesce("BOLETO_BANCO", false) = false order by "VCTO", "ID_VCTOVENDA")"));
    q.Open();
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    return ids;
}

} // namespace talvex::finance
