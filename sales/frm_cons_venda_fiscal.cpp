/*
 * Puts the fiscal documents tab on the sales desk: issuing, XML generation, consultation,
 * e-mailing and a grid of documents, all carried out by an EstradaNFe. MontarAbaFiscal joins the
 * two by installing handlers on the desk that first copy its selected sales and model into the
 * estrada, then configure it or start an issue. The document buttons run through emChamada, which
 * passes the e-mail fields down, reports exceptions and refills the grid. The estrada holds the
 * working state, so it must be synchronised with the desk before an operation uses its list.
 */
#include "sales/frm_cons_venda_fiscal.h"

#include "sales/frm_cons_venda_operacoes.h"

#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "sales/estrada_nfe.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_venda.h"

#include <QColor>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvex::sales {

// The delegated constructor binds m_estrada to the object while the parameter still owns it; the
// move then transfers ownership without moving the object, so the reference stays valid. The
// pointer must not be null, as it is dereferenced first.
TFrameConsVendaFiscal::TFrameConsVendaFiscal(std::unique_ptr<EstradaNFe> estrada, QWidget* parent)
    : TFrameConsVendaFiscal(*estrada, parent) {
    m_propria = std::move(estrada);
}

TFrameConsVendaFiscal::~TFrameConsVendaFiscal() = default;

// This form only borrows the estrada: the caller must keep it alive as long as the widget, whose
// button handlers use it through the reference.
TFrameConsVendaFiscal::TFrameConsVendaFiscal(EstradaNFe& estrada, QWidget* parent)
    : QWidget(parent), m_estradaPublica(&estrada), m_estrada(estrada) {
    setObjectName(QStringLiteral("TabNFe"));
    auto* raiz = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    btnConsultar = botao(QStringLiteral("btnConsultar"), QStringLiteral("Consultar"));
    btnCriarEnviar = botao(QStringLiteral("btnCriarEnviar"), QStringLiteral("Criar e Enviar"));
    btnGerarXML = botao(QStringLiteral("btnGerarXML"), QStringLiteral("Gerar XML"));
    btnEnviarEmail = botao(QStringLiteral("btnEnviarEmail"), QStringLiteral("Enviar E-mail NFe"));
    botoes->addStretch();
    raiz->addLayout(botoes);

    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    raiz->addWidget(lblProgresso);

    // The seven columns match the seven values PreencherGradeDocumentos writes per row; a new
    // column has to be added in both places and in the estrada's headings.
    gradeDocumentos = new QTableWidget(0, 7, this);
    gradeDocumentos->setObjectName(QStringLiteral("gradeDocumentos"));
    gradeDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeDocumentos->verticalHeader()->hide();
    raiz->addWidget(gradeDocumentos, 1);

    auto* email = new QFormLayout;
    edtAssunto = new QLineEdit(this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    memoMensagem = new QPlainTextEdit(this);
    memoMensagem->setObjectName(QStringLiteral("memoMensagem"));
    lstDestinatarios = new QListWidget(this);
    lstDestinatarios->setObjectName(QStringLiteral("lstDestinatarios"));
    btnSalvarEmail = new QPushButton(QStringLiteral("Salvar Configurações"), this);
    btnSalvarEmail->setObjectName(QStringLiteral("btnSalvarEmail"));
    email->addRow(QStringLiteral("Assunto:"), edtAssunto);
    email->addRow(QStringLiteral("Mensagem:"), memoMensagem);
    email->addRow(QStringLiteral("Destinatários:"), lstDestinatarios);
    email->addRow(QString(), btnSalvarEmail);
    raiz->addLayout(email);

    // Operations run on the GUI thread, so the label would not repaint until they ended.
    // Processing events here shows each text at once, while excluding user input keeps clicks and
    // keys from being handled in the middle of a call.
    m_estrada.OnProgresso = [this](const QString& texto) {
        lblProgresso->setText(texto);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    connect(btnCriarEnviar, &QPushButton::clicked, this,
            [this] { emChamada([this] { m_estrada.CriarEnviar(true); }); });
    // Shares CriarEnviar with the button above; only the argument differs, true there and false
    // here.
    connect(btnGerarXML, &QPushButton::clicked, this,
            [this] { emChamada([this] { m_estrada.CriarEnviar(false); }); });
    connect(btnConsultar, &QPushButton::clicked, this,
            [this] { emChamada([this] { m_estrada.Consultar(); }); });
    connect(btnEnviarEmail, &QPushButton::clicked, this, [this] {
        emChamada([this] {
            // The return leaves only the inner lambda, so emChamada still enables the buttons
            // again and refills the grid.
            if (m_estrada.SaidasID().isEmpty()) {
                MessageDlg(QStringLiteral("Selecione uma Saída!"), mtWarning, {mbOK}, 0);
                return;
            }
            // A sale for which CarregarSaida returns false is skipped and the loop goes on; an
            // exception ends the whole loop, leaving the later sales unsent.
            for (const QString& cod : m_estrada.SaidasID())
                if (m_estrada.CarregarSaida(cod)) {
                    m_estrada.CarregarDadosSaida();
                    m_estrada.EnviarEmailDocumento();
                }
        });
    });
    // Saving runs outside emChamada, so it needs its own catch to keep exceptions from leaving the
    // slot. The return in that catch keeps the success message from following a failure.
    connect(btnSalvarEmail, &QPushButton::clicked, this, [this] {
        passarEmailParaEstrada();
        try {
            m_estrada.SalvarConfiguracoesEmail();
        } catch (const std::exception& e) {
            const auto* r = dynamic_cast<const ERUVeException*>(&e);
            MessageDlg(QStringLiteral("As configurações de e-mail não foram gravadas: ") +
                           (r ? r->Message() : QString::fromUtf8(e.what())),
                       mtError, {mbOK}, 0);
            return;
        }
        MessageDlg(QStringLiteral("Configurações efetuadas com sucesso!"), mtInformation, {mbOK}, 0);
    });
}

// Copies the screen's e-mail fields into the estrada. The recipients are cleared first so that
// repeated calls don't duplicate them, and they keep the list's order because
// DestinatarioSelecionado is an index into it, or -1 when no row is current.
void TFrameConsVendaFiscal::passarEmailParaEstrada() {
    m_estrada.AssuntoEmail = edtAssunto->text();
    m_estrada.MensagemEmail = memoMensagem->toPlainText();
    m_estrada.DestinatariosEmail.clear();
    for (int i = 0; i < lstDestinatarios->count(); ++i)
        m_estrada.DestinatariosEmail << lstDestinatarios->item(i)->text();
    m_estrada.DestinatarioSelecionado = lstDestinatarios->currentRow();
}

// Runs one operation at a time. Progress reports and message boxes process events while f is still
// running, so a second call can arrive; it is dropped, not queued.
template <typename F> void TFrameConsVendaFiscal::emChamada(F&& f) {
    if (m_emChamada)
        return;
    m_emChamada = true;
    const QList<QPushButton*> botoes{btnCriarEnviar, btnGerarXML, btnConsultar, btnEnviarEmail};
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    passarEmailParaEstrada();
    // Catching here lets the code below run after a failure too; otherwise the buttons would stay
    // disabled and m_emChamada would block every later operation.
    try {
        f();
    } catch (const std::exception& e) {
        const auto* r = dynamic_cast<const ERUVeException*>(&e);
        MessageDlg(r ? r->Message() : QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
    }
    for (QPushButton* b : botoes)
        b->setEnabled(true);
    m_emChamada = false;
    lblProgresso->clear();
    PreencherGradeDocumentos();
}

// The estrada is configured first because the subject and message are then read back from it,
// replacing any unsaved text on the screen. The recipients are left as they are.
void TFrameConsVendaFiscal::ConfigurarEmissaoDF() {
    m_estrada.ConfigurarEmissaoDF();
    edtAssunto->setText(m_estrada.AssuntoEmail);
    memoMensagem->setPlainText(m_estrada.MensagemEmail);
    PreencherGradeDocumentos();
}

// Recipients are listed only when exactly one sale is selected; with none or several the list
// stays empty. The estrada's sales must therefore be current beforehand. For one sale, "A; B;"
// gives the two entries "A" and "B".
void TFrameConsVendaFiscal::DefinirDestinatarios(const QString& emails) {
    lstDestinatarios->clear();
    if (m_estrada.SaidasID().size() != 1)
        return;
    for (const QString& e : emails.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        lstDestinatarios->addItem(e.trimmed());
}

// Rebuilds the grid from the estrada's current rows; setItem deletes the item it replaces, so
// refilling doesn't leak. The code must stay in column 0, where MontarAbaFiscal reads the current
// sale.
void TFrameConsVendaFiscal::PreencherGradeDocumentos() {
    gradeDocumentos->setHorizontalHeaderLabels(m_estrada.CabecalhoGrade());
    const auto linhas = m_estrada.PreencherGradeDocumentos();
    gradeDocumentos->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto& l = linhas[size_t(r)];
        const QStringList valores{l.codigo, l.emissao, l.cliente, l.total, l.numero, l.motivo, l.protocolo};
        // Stays invalid unless the reason starts with one of the two prefixes, and an invalid
        // colour leaves the cell's default background. "Autorizado o uso" would turn the whole row
        // green, whereas "Uso Autorizado" would not, since only the beginning is compared.
        QColor fundo;
        if (l.motivo.startsWith(QLatin1String("Autorizado")))
            fundo = QColor(155, 255, 155);
        else if (l.motivo.startsWith(QLatin1String("Cancelamento")))
            fundo = QColor(249, 171, 157);
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores.at(c));
            if (fundo.isValid())
                item->setBackground(fundo);
            gradeDocumentos->setItem(r, c, item);
        }
    }
}

// The desk's tab and layout must already exist. The handlers installed below keep references to
// the desk, the estrada and the NF-e components, so these must live as long as the handlers can be
// called.
TFrameConsVendaFiscal* MontarAbaFiscal(Tfrmconsvenda& mesa, DadosEstradaNFe dados,
                                       talvex::host::ComponentHost& componentes) {
    // The desk's tab page becomes the Qt parent and deletes the widget, which in turn owns the
    // estrada.
    auto* aba =
        new TFrameConsVendaFiscal(std::make_unique<EstradaNFe>(std::move(dados), componentes), mesa.AbaNFe());
    mesa.LayoutAbaNFe()->addWidget(aba);
    EstradaNFe& estrada = *aba->m_estradaPublica;
    // Cancellation, correction letter, voiding and the prints, under the documents grid: the current sale is
    // that of the grid's current row.
    FrmConsVendaOperacoes::Montar(
        mesa, estrada,
        [aba] {
            // No current row or an empty cell gives 0, as does text that is not a number.
            const int r = aba->gradeDocumentos->currentRow();
            const QTableWidgetItem* item = r < 0 ? nullptr : aba->gradeDocumentos->item(r, 0);
            return item ? item->text().toInt() : 0;
        },
        [aba] { aba->PreencherGradeDocumentos(); });
    // The road works on the desk's list and model at each call.
    talvex::host::FamiliaNFe* nfeHost = &componentes.Familia<talvex::host::FamiliaNFe>();
    const auto sincronizar = [&mesa, &estrada, nfeHost] {
        // A print object for the component when it has none yet (configuring then picks the model's own):
        // the DANFE report for an NF-e, the receipt printer (else the 80 mm report) for an NFC-e.
        const bool nfce = mesa.ModeloDF() == ModeloDFMesa::moNFCe;
        TRUVeDFeDANFeReport* impresso = nfce ? (nfeHost->RUVeNFeDANFeESCPOS1 ? nfeHost->RUVeNFeDANFeESCPOS1
                                                                             : nfeHost->RUVeNFeDANFCeFortes1)
                                             : nfeHost->RUVeNFeDANFEFR1;
        if (!nfeHost->RUVeNFe->DANFE() && impresso)
            nfeHost->RUVeNFe->SetDANFE(impresso);
        // This is a copy: later changes to the desk's selection reach the estrada only at the next
        // synchronisation.
        estrada.SaidasID() = mesa.SaidasID();
        estrada.SetModeloDF(mesa.ModeloDF() == ModeloDFMesa::moNFCe ? RUVeNFeConversao::TDFeModeloDF::moNFCe
                                                                    : RUVeNFeConversao::TDFeModeloDF::moNFe);
        estrada.ColOrdenacaoItensVenda =
            mesa.ModeloDF() == ModeloDFMesa::moNFe ? QStringLiteral("N_ITEM") : QString();
    };
    // Passes the authorised sale's code to the docked sale screen; while the desk has none,
    // nothing is done.
    estrada.OnNFCeAutorizada = [&mesa](int cod) {
        if (mesa.Venda())
            mesa.Venda()->VinculaCodVenda(cod, false, QStringLiteral("01/01/0001"));
    };
    // Unlike the handler for opening the tab, this one lets exceptions reach its caller.
    mesa.OnConfigurarEmissaoDF = [aba, sincronizar] {
        sincronizar();
        aba->ConfigurarEmissaoDF();
    };
    // Opening the tab only shows what failed (a setting, an unreadable stored password): an exception must
    // not leave this handler, which runs from the page change.
    mesa.OnPrepararAbaNFe = [aba, sincronizar] {
        try {
            sincronizar();
            aba->ConfigurarEmissaoDF();
        } catch (const std::exception& e) {
            const auto* r = dynamic_cast<const ERUVeException*>(&e);
            MessageDlg(r ? r->Message() : QString::fromUtf8(e.what()), mtError, {mbOK}, 0);
        }
    };
    // Clicking the button takes the same path as the user, with emChamada's guard and error
    // message. A disabled button ignores click(), so nothing new starts while an operation is
    // running.
    mesa.OnCriarEnviar = [aba, sincronizar] {
        sincronizar();
        aba->btnCriarEnviar->click();
    };
    return aba;
}

} // namespace talvex::sales
