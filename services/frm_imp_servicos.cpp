/*
 * Two search dialogs that pick records to import, each a thin shell over a data object it owns,
 * which holds the queries behind both grids. Typing, option clicks and focus changes turn into
 * searches on that object, and a click in the upper grid loads the items into the lower one. The
 * first dialog imports nothing itself: it closes as accepted and leaves the chosen quote open in
 * Dados(). The second writes into the sale it was given and closes when that succeeds. Database
 * work runs inside protegido, whose result tells whether it went through.
 */
#include "services/frm_imp_servicos.h"
#include "services/telas_servicos_comuns.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/importa_servicos.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using talvex::ui::tela::protegido;

// The data object is made in the initializer list because the grids bind to its sources while the
// window is being built.
TfrmImpPrestServ::TfrmImpPrestServ(TDBConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::services::ImportaOrcamentoDados>(conexao)) {
    setWindowTitle(QStringLiteral("Importar Proposta Comercial"));
    setObjectName(QStringLiteral("frmImpPrestServ"));
    resize(900, 560);
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    talvex::ui::tela::emMaiusculas(Edit1);
    linha->addWidget(Edit1, 1);
    auto* nomes = new QGroupBox(this);
    auto* hn = new QHBoxLayout(nomes);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), nomes);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), nomes);
    rbNomeFantasia->setChecked(true);
    hn->addWidget(rbNomeFantasia);
    hn->addWidget(rbRazaoSocial);
    linha->addWidget(nomes);
    linha->addWidget(new QLabel(QStringLiteral("Nº Proposta:"), this));
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaximumWidth(100);
    // The number is searched when the focus leaves the box, not at each key; eventFilter does it.
    Edit5->installEventFilter(this);
    linha->addWidget(Edit5);
    v->addLayout(linha);
    DBGrid1 = talvex::services::tela::grade(this, &m_dados->FonteOrc(), "DBGrid1",
                                            {{QStringLiteral("CODVENDA"), QStringLiteral("N° Proposta"), 10},
                                             {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), 50},
                                             {QStringLiteral("DATA"), QStringLiteral("Emissão"), 12}});
    v->addWidget(DBGrid1, 1);
    DBGrid2 = talvex::services::tela::grade(
        this, &m_dados->FonteItens(), "DBGrid2",
        {{QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto"), 45},
         {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
         {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unit."), 11},
         {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11}});
    v->addWidget(DBGrid2, 1);
    auto* cmd = new QHBoxLayout;
    cmd->addStretch();
    BitBtn1 = talvex::ui::tela::botao(this, QStringLiteral("  &Importar Dados..."), "BitBtn1");
    cmd->addWidget(BitBtn1);
    v->addLayout(cmd);

    // With the query closed or without rows the click does nothing, so an accepted dialog has a
    // current quote for the caller to read.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (m_dados->ZQOrc().Active() && !m_dados->ZQOrc().IsEmpty())
            accept();
    });
    // Name and number exclude each other, so typing in one empties the other. textEdited fires for
    // typing and not for clear(), so the two handlers cannot set each other off.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!Edit5->text().isEmpty())
            Edit5->clear();
        // The name options are read here, at each typed change: false searches by Nome Fantasia,
        // true by Razão Social.
        protegido([&] { m_dados->PesquisarNome(t, rbRazaoSocial->isChecked()); });
    });
    connect(Edit5, &QLineEdit::textEdited, this, [this] {
        if (!Edit1->text().isEmpty())
            Edit1->clear();
    });
    connect(DBGrid1, &QAbstractItemView::clicked, this,
            [this] { protegido([&] { m_dados->MostrarItens(); }); });
    // Fills the list on opening with an empty name; false matches the Nome Fantasia option checked
    // above.
    protegido([&] { m_dados->PesquisarNome(QString(), false); });
    Edit1->setFocus();
}

TfrmImpPrestServ::~TfrmImpPrestServ() = default;

bool TfrmImpPrestServ::eventFilter(QObject* o, QEvent* e) {
    // isModified keeps a mere pass through the box with Tab from searching again. The mark is
    // cleared before the query runs, so a second loss of focus, such as to a message box, does not
    // repeat the search.
    if (o == Edit5 && e->type() == QEvent::FocusOut && Edit5->isModified()) {
        Edit5->setModified(false);
        protegido([&] { m_dados->PesquisarNumero(Edit5->text()); });
    }
    return QDialog::eventFilter(o, e);
}

// venda is kept by reference and written to on import, so it must outlive the dialog.
TfrmImpServ::TfrmImpServ(TDBConnection& conexao, TDataSet& venda, int codVenda, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::services::ImportaServicosDados>(conexao)),
      m_venda(venda), m_codVenda(codVenda) {
    setWindowTitle(QStringLiteral("Importar Prestação de Serviços"));
    setObjectName(QStringLiteral("frmImpServ"));
    resize(1000, 600);
    auto* v = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    talvex::ui::tela::emMaiusculas(Edit1);
    Edit1->installEventFilter(this);
    linha->addWidget(Edit1, 1);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), this);
    auto* hc = new QHBoxLayout(consulta);
    rbNome = new QRadioButton(QStringLiteral("Nome do Cliente"), consulta);
    rbNumero = new QRadioButton(QStringLiteral("Nº O.S."), consulta);
    rbNome->setChecked(true);
    hc->addWidget(rbNome);
    hc->addWidget(rbNumero);
    linha->addWidget(consulta);
    v->addLayout(linha);
    auto* filtros = new QHBoxLayout;
    // Builds one labelled date box in the filter row and hands it back. The event filter makes
    // leaving the box repeat the search.
    const auto data = [&](const QString& r, const char* nome) {
        filtros->addWidget(new QLabel(r, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        e->installEventFilter(this);
        filtros->addWidget(e);
        return e;
    };
    MaskEdit1 = data(QStringLiteral("Data inicial:"), "MaskEdit1");
    // The period starts ten days back, so on 15/03 the box opens with 05/03; the final date starts
    // empty and sets no limit.
    MaskEdit1->setText(QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
    MaskEdit2 = data(QStringLiteral("Data final:"), "MaskEdit2");
    filtros->addWidget(new QLabel(QStringLiteral("Classificar Período:"), this));
    ComboBoxDATA = new QComboBox(this);
    ComboBoxDATA->setObjectName(QStringLiteral("ComboBoxDATA"));
    // The chosen caption itself goes into the filter as ColunaData, so rewording an item changes
    // what the search receives.
    ComboBoxDATA->addItems(
        {QStringLiteral("EMISSÃO"), QStringLiteral("DATA PREV. FIN."), QStringLiteral("FECHAMENTO")});
    filtros->addWidget(ComboBoxDATA);
    auto* status = new QGroupBox(QStringLiteral("Status do Serviço"), this);
    auto* hs = new QHBoxLayout(status);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), status);
    rbFinalizado = new QRadioButton(QStringLiteral("&Finalizado"), status);
    rbEmAberto = new QRadioButton(QStringLiteral("&Em Aberto"), status);
    rbFinalizado->setChecked(true);
    // clicked comes once per choice, while toggled would also fire for the option being switched
    // off and search twice.
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto}) {
        hs->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TfrmImpServ::Pesquisar);
    }
    filtros->addWidget(status);
    filtros->addStretch();
    v->addLayout(filtros);
    DBGrid1 =
        talvex::services::tela::grade(this, &m_dados->FonteServicos(), "DBGrid1",
                                      {{QStringLiteral("CODSERV"), QStringLiteral("N° O.S."), 8},
                                       {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente"), 40},
                                       {QStringLiteral("DATAEMISSAO"), QStringLiteral("Emissão"), 11},
                                       {QStringLiteral("DATAFECHA"), QStringLiteral("Fechamento"), 11},
                                       {QStringLiteral("TOTALVENDA"), QStringLiteral("Total Produtos"), 12},
                                       {QStringLiteral("STATUS"), QStringLiteral("Status"), 12}});
    DBGrid1->SetMultiSelect(true);
    v->addWidget(DBGrid1, 1);
    DBGrid2 = talvex::services::tela::grade(
        this, &m_dados->FonteItens(), "DBGrid2",
        {{QStringLiteral("CODPROD"), QStringLiteral("Código"), 8},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 45},
         {QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
         {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Vlr Unitário"), 11},
         {QStringLiteral("vTotal"), QStringLiteral("Vlr Total"), 11}});
    v->addWidget(DBGrid2, 1);
    auto* cmd = new QHBoxLayout;
    cmd->addStretch();
    BitBtn1 = talvex::ui::tela::botao(this, QStringLiteral("  &Importar"), "BitBtn1");
    cmd->addWidget(BitBtn1);
    v->addLayout(cmd);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmImpServ::BitBtn1Click);
    connect(Edit1, &QLineEdit::textEdited, this, &TfrmImpServ::Pesquisar);
    // Connected after the items were added: the first addItems moves the index from -1 to 0, which
    // would otherwise start a search halfway through the construction.
    connect(ComboBoxDATA, &QComboBox::currentIndexChanged, this, &TfrmImpServ::Pesquisar);
    // A click can also take a row out of the selection. When none is left, the items of the
    // current order are shown instead.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] {
        protegido([&] {
            const QList<int> s = Selecionadas();
            m_dados->MostrarItens(
                s.isEmpty()
                    ? QList<int>{m_dados->ZQServicos().FieldByName(QStringLiteral("CODSERV")).AsInteger()}
                    : s);
        });
    });
    // Comes last because Pesquisar reads the boxes and options created above.
    Pesquisar();
}

TfrmImpServ::~TfrmImpServ() = default;

QList<int> TfrmImpServ::Selecionadas() const {
    // The selection model does not promise row order, so the rows are sorted first: rows 4 and 1
    // give the order of row 1, then that of row 4.
    QList<int> linhas = DBGrid1->Model()->SelectedRows();
    std::sort(linhas.begin(), linhas.end());
    QList<int> r;
    for (int l : linhas)
        r << m_dados->ZQServicos().ValueAt(l, QStringLiteral("CODSERV")).toInt();
    return r;
}

void TfrmImpServ::Pesquisar() {
    // In number mode the filters and each typed character are ignored; eventFilter searches the
    // number when Edit1 loses the focus.
    if (rbNumero->isChecked())
        return;
    talvex::services::FiltroImportaServicos f;
    f.Nome = Edit1->text();
    // A date half typed is said, and the list stays as it was.
    for (auto [e, alvo] : {std::pair{MaskEdit1, &f.Inicial}, std::pair{MaskEdit2, &f.Final}}) {
        // text() leaves out the mask's blanks, so an untouched box reads "//" and its limit stays
        // a null date. t is a copy because the test below strips it.
        QString t = e->text();
        if (t == QLatin1String("//") || t.trimmed() == QLatin1String("/  /"))
            continue;
        *alvo = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        // "31/02/2024" does not parse and still has digits once the slashes are gone, so it is
        // reported and the search is dropped. A box with nothing but blanks and slashes passes as
        // no limit.
        if (!alvo->isValid() && t.remove(QLatin1Char('/')).trimmed().size() > 0) {
            MessageDlg(QStringLiteral("'%1' não é uma data válida!").arg(e->text()), mtWarning, {mbOK});
            return;
        }
    }
    f.ColunaData = ComboBoxDATA->currentText();
    f.Status = rbTodos->isChecked()      ? QString()
               : rbEmAberto->isChecked() ? QStringLiteral("EM ABERTO")
                                         : QStringLiteral("FINALIZADO");
    protegido([&] { m_dados->Pesquisar(f); });
}

void TfrmImpServ::BitBtn1Click() {
    QList<int> s = Selecionadas();
    // Without a selection the current order is taken, as in the click on the grid.
    if (s.isEmpty() && m_dados->ZQServicos().Active() && !m_dados->ZQServicos().IsEmpty())
        s << m_dados->ZQServicos().FieldByName(QStringLiteral("CODSERV")).AsInteger();
    // The dialog closes just when both calls went through; an error in the first skips the import
    // and the window stays open for another try.
    if (protegido([&] {
            // Reloads the items for exactly the orders being imported, since the last click may
            // have shown others.
            m_dados->MostrarItens(s);
            m_dados->Importar(s, m_venda, m_codVenda);
        }))
        accept();
}

bool TfrmImpServ::eventFilter(QObject* o, QEvent* e) {
    // Here nothing checks for a change: in number mode each loss of focus by Edit1 searches again,
    // and so does leaving either date box in name mode.
    if (e->type() == QEvent::FocusOut) {
        if (o == Edit1 && rbNumero->isChecked())
            protegido([&] { m_dados->PesquisarNumero(Edit1->text()); });
        else if (o == MaskEdit1 || o == MaskEdit2)
            Pesquisar();
    }
    return QDialog::eventFilter(o, e);
}
