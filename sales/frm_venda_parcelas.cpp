/*
 * Builds the instalments page of a sale: header boxes bound to the sale's own record, a grid over
 * its instalments and the buttons that edit them. Most actions run through protegido, which turns
 * an ERUVeException into a message and then calls AtualizarBotoes, so the controls follow both the
 * sale's edit state and the instalment data set's state. ParcelasVenda does the calculating,
 * inserting and deleting, and calls back through OnDadosParcela when it needs the instalment
 * dialog. The sale object is held by reference and must outlive the page.
 */
#include "sales/frm_venda_parcelas.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/frm_pessoa_campos.h"
#include "sales/alt_vcto_venda.h"
#include "sales/venda_dados.h"
#include "sales/venda_parcelas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using talvex::sales::ParcelasVenda;

TfrmVendaParcelas::TfrmVendaParcelas(talvex::sales::VendaDados& venda, TDataSource& fonteVenda,
                                     QWidget* parent)
    : QWidget(parent), m_venda(venda), m_parcelas(std::make_unique<ParcelasVenda>(venda)),
      m_formas(std::make_unique<TDBQuery>(&venda.Conexao())),
      m_fonteFormas(std::make_unique<TDataSource>(m_formas.get())) {
    setObjectName(QStringLiteral("pagParcelas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    // Each box takes two grid columns, the label at col and the edit at col + 1, so neighbours on
    // a row are placed two columns apart.
    const auto caixa = [&](const QString& rotulo, const char* coluna, int linha, int col) {
        auto* e = new TDBEdit(this);
        e->SetDataSource(&fonteVenda);
        e->SetDataField(QString::fromLatin1(coluna));
        cabecalho->addWidget(new QLabel(rotulo, this), linha, col);
        cabecalho->addWidget(e, linha, col + 1);
        return e;
    };
    cbxFormaPagto = new TDBLookupComboBox(this);
    cbxFormaPagto->SetListSource(m_fonteFormas.get());
    cbxFormaPagto->SetKeyField(QStringLiteral("CODFORMAPAGTO"));
    cbxFormaPagto->SetListField(QStringLiteral("LISTA"));
    // The list and the "C. Pagto:" box are bound to the same CODFORMAPAGTO field of the sale, so a
    // form chosen in one is carried to the other through the record.
    cbxFormaPagto->SetDataSource(&fonteVenda);
    cbxFormaPagto->SetDataField(QStringLiteral("CODFORMAPAGTO"));
    cabecalho->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:"), this), 0, 0);
    cabecalho->addWidget(cbxFormaPagto, 0, 1, 1, 3);
    edtCodFormaPagto = caixa(QStringLiteral("C. Pagto:"), "CODFORMAPAGTO", 0, 4);
    edtDiaVcto = caixa(QStringLiteral("Dia Vcto:"), "DIAVCTO", 1, 0);
    edtDepto = caixa(QStringLiteral("Departamento:"), "CODDEPTO", 1, 2);
    edtAcrescimo = caixa(QStringLiteral("Acres. %:"), "P_ACRESCIMO", 1, 4);
    edtCodFormaPagto->installEventFilter(this);
    raiz->addLayout(cabecalho);

    grdParcelas = new TDBGrid(this);
    grdParcelas->setObjectName(QStringLiteral("grdParcelas"));
    // The grid follows the source owned by ParcelasVenda, not fonteVenda, which carries the sale's
    // header.
    grdParcelas->SetDataSource(&m_parcelas->Fonte());
    grdParcelas->Model()->SetColumns({{QStringLiteral("PARCELA"), QStringLiteral("Nº")},
                                      {QStringLiteral("VCTO"), QStringLiteral("Vencimento")},
                                      {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                                      {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 0, true,
                                       talvex::sales::tiposPagamentoParcela()},
                                      {QStringLiteral("PAGTOEFETIVADO"), QStringLiteral("Pg")}});
    // Letters typed in the grid become upper case; a cell typed over posts through the instalment's rules
    // (the dataset's BeforePost) when the row is saved or left.
    talvex::registers::MaiusculasNaGrade(grdParcelas);
    grdParcelas->Model()->UpperCaseTyping = true; // what is picked or typed in "Tipo Pagto" too
    connect(grdParcelas->Model(), &TDataSetModel::EditError, this,
            [](const QString& m) { MessageDlg(m, mtError, {mbOK}, 0); });
    // Typing in a cell can start an edit without any button being pressed; this is what then
    // enables "Salvar Parc" and "Cancelar Parc".
    connect(grdParcelas->Model(), &QAbstractItemModel::dataChanged, this, [this] { AtualizarBotoes(); });
    grdParcelas->installEventFilter(this);
    raiz->addWidget(grdParcelas, 1);

    auto* navegador = new QHBoxLayout;
    const auto botao = [&](const QString& texto) {
        auto* b = new QPushButton(texto, this);
        navegador->addWidget(b);
        return b;
    };
    btnExcluirParc = botao(QStringLiteral("Excluir Parc"));
    btnAlterarParc = botao(QStringLiteral("Alterar Parc"));
    btnSalvarParc = botao(QStringLiteral("Salvar Parc"));
    btnCancelarParc = botao(QStringLiteral("Cancelar Parc"));
    navegador->addStretch(1);
    raiz->addLayout(navegador);

    // The button handlers keep a reference to this query, which is reached through m_venda.
    TDBQuery& vcto = m_venda.ZTVcto();
    connect(btnExcluirParc, &QPushButton::clicked, this,
            [this] { protegido([this] { m_parcelas->Excluir(); }); });
    connect(btnAlterarParc, &QPushButton::clicked, this, [this, &vcto] {
        // With no instalment there is no row to edit, so the click does nothing.
        if (!vcto.IsEmpty())
            protegido([&] { vcto.Edit(); });
    });
    connect(btnSalvarParc, &QPushButton::clicked, this, [this, &vcto] {
        protegido([&] {
            // Posts only when an edit or insert is open; in browse state there is nothing to save.
            if (vcto.State() != TDataSetState::dsBrowse)
                vcto.Post();
        });
    });
    connect(btnCancelarParc, &QPushButton::clicked, this, [this, &vcto] {
        if (vcto.State() != TDataSetState::dsBrowse)
            vcto.Cancel();
        // This handler does not go through protegido, so it has to refresh the buttons itself.
        AtualizarBotoes();
    });

    // "Dados da Parcela" over the current instalment; its cancel button marks the run as cancelled.
    m_parcelas->OnDadosParcela = [this](TDataSource& fonte) {
        TfrmAltVctoVenda dialogo(this);
        dialogo.SetDataSource(&fonte);
        bool cancelado = false;
        // The lambda writes to a local variable, which works because exec returns only after the
        // dialog has closed.
        dialogo.OnCancelamentoParcelas = [&](bool c) { cancelado = c; };
        dialogo.OnConferir = [this] { return m_parcelas->ConferirVencimento(); };
        const bool aceito = dialogo.exec() == QDialog::Accepted;
        // Two conditions are needed: an accepted dialog still counts as refused if it reported the
        // run as cancelled.
        return aceito && !cancelado;
    };
    AtualizarBotoes();
}

TfrmVendaParcelas::~TfrmVendaParcelas() = default;

// Only ERUVeException is caught; any other exception passes through and skips the refresh below.
// The body can stay in this source file because the template is used only here.
template <class F> void TfrmVendaParcelas::protegido(F&& acao) {
    try {
        acao();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
    AtualizarBotoes();
}

void TfrmVendaParcelas::BitBtnCalcParcClick() {
    protegido([this] { m_parcelas->Calcular(); });
}

void TfrmVendaParcelas::AtualizarBotoes() {
    const bool ed = m_venda.Editando();
    // The payment forms are read at the first call while the sale is being edited and are kept
    // after that. If opening fails the query stays inactive, so the next call in edit tries again.
    if (ed && !m_formas->Active()) {
        try {
            // Joining text with a null gives null in SQL, so coalesce drops the whole bracket for
            // a form without a surcharge; a form "30 DIAS" with 2.5 is listed as "30 DIAS
            // (2.5%)".
            m_formas->Close();
            m_formas->SQL.SetText(QStringLiteral(
                R"(select "CODFORMAPAGTO", "DESCFORMAPAGTO" || coalesce('  (' || "P_ACRESCIMO" || '%)', '') )"
                R"(as "LISTA" from "CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));
            m_formas->Open();
        } catch (const ERUVeException&) { // the list stays empty; the code box still takes a form
        }
    }
    // The grid shows dates and money as the operator reads them (the list is opened again with each sale).
    if (m_venda.ZTVcto().Active()) {
        // FindField gives null for a column the query lacks, and that column's format is then
        // skipped.
        if (TField* f = m_venda.ZTVcto().FindField(QStringLiteral("VCTO")))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        if (TField* f = m_venda.ZTVcto().FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral("#,##0.00");
    }
    // Splits the buttons into two groups that are never enabled together: delete and alter while
    // browsing, save and cancel while an instalment is open. Active is tested first so that a
    // closed data set does not count as being edited.
    const bool emEdicao = m_venda.ZTVcto().Active() && m_venda.ZTVcto().State() != TDataSetState::dsBrowse;
    for (QWidget* w : {static_cast<QWidget*>(cbxFormaPagto), static_cast<QWidget*>(edtCodFormaPagto),
                       static_cast<QWidget*>(edtDiaVcto), static_cast<QWidget*>(edtDepto),
                       static_cast<QWidget*>(edtAcrescimo)})
        w->setEnabled(ed);
    grdParcelas->SetReadOnly(!ed);
    btnExcluirParc->setEnabled(ed && !emEdicao);
    btnAlterarParc->setEnabled(ed && !emEdicao);
    btnSalvarParc->setEnabled(ed && emEdicao);
    btnCancelarParc->setEnabled(ed && emEdicao);
}

bool TfrmVendaParcelas::eventFilter(QObject* o, QEvent* e) {
    // The event is not consumed, so the code box still handles its own loss of focus through the
    // base class call at the end.
    if (o == edtCodFormaPagto && e->type() == QEvent::FocusOut)
        cbxFormaPagto->setFocus(); // leaving the code moves to the list
    if (o == grdParcelas && e->type() == QEvent::KeyPress && m_venda.Editando()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Insert) {
            protegido([this] { m_parcelas->Incluir(); });
            // Consumes the key so that the grid does not act on Insert as well. Outside an edit of
            // the sale the key goes to the grid as usual.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
