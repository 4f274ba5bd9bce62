#include "services/frm_cons_prestserv2.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv2.h"
#include "services/telas_servicos_comuns.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::ConsPrestServDados;
using talvex::services::LerDataConsServ;
using talvex::services::PeriodoConsServ;
using talvex::services::StatusConsServ;
using talvex::services::TriploConsServ;
using talvex::services::tela::Espera;
using talvex::services::tela::grade;
using talvex::services::tela::triplo;
using talvex::ui::tela::botao;
using talvex::ui::tela::protegido;

namespace {
QLineEdit* caixa(QWidget* pai, const char* nome, bool data) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (data) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    } else {
        talvex::ui::tela::emMaiusculas(e);
    }
    return e;
}

// A choice list with "no choice" (-1) first.
QComboBox* escolha(QWidget* pai, const char* nome, const QList<QPair<int, QString>>& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString(), -1);
    for (const auto& [chave, texto] : itens)
        c->addItem(texto, chave);
    c->setMinimumContentsLength(10);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

} // namespace

TfrmConsPrestServ2::TfrmConsPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                       QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<ConsPrestServDados>(base, 2)) {
    setWindowTitle(QStringLiteral("ServiçosL2"));
    setObjectName(QStringLiteral("frmConsPrestServ2"));
    auto& d = *m_dados;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);
    TabConsulta = new QWidget(PageControl1);
    auto* c = new QVBoxLayout(TabConsulta);

    auto* cmd = new QHBoxLayout;
    BitBtnRel = botao(TabConsulta, QStringLiteral("&Listagem"), "BitBtnRel");
    CheckBoxProd = new QCheckBox(QStringLiteral("Detalhar Produtos"), TabConsulta);
    CheckBoxServ = new QCheckBox(QStringLiteral("Detalhar Serviços"), TabConsulta);
    auto* os = new QGroupBox(QStringLiteral("OS / Promissória"), TabConsulta);
    auto* osl = new QHBoxLayout(os);
    osl->setContentsMargins(4, 0, 4, 0);
    osl->addWidget(new QLabel(QStringLiteral("Data Vencimento:"), os));
    MaskEditDup = caixa(os, "MaskEditDup", true);
    osl->addWidget(MaskEditDup);
    CheckBoxDup = new QCheckBox(QStringLiteral("Promi&ssória"), os);
    osl->addWidget(CheckBoxDup);
    BitBtnComp = botao(os, QStringLiteral("&Imprimir"), "BitBtnComp");
    osl->addWidget(BitBtnComp);
    BitBtnSair = botao(TabConsulta, QStringLiteral("Sair"), "BitBtnSair", QStringLiteral("Fechar"));
    for (QWidget* w : {static_cast<QWidget*>(BitBtnRel), static_cast<QWidget*>(CheckBoxProd),
                       static_cast<QWidget*>(CheckBoxServ), static_cast<QWidget*>(os)})
        cmd->addWidget(w);
    cmd->addStretch();
    cmd->addWidget(BitBtnSair);
    c->addLayout(cmd);

    auto* g = new QGridLayout;
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, TabConsulta), lin, col);
    };
    rotulo(QStringLiteral("Pesquisar por Cliente ou Solicitante:"), 0, 0);
    Edit4 = caixa(TabConsulta, "Edit4", false);
    g->addWidget(Edit4, 0, 1, 1, 3);
    rotulo(QStringLiteral("Data Inicial:"), 0, 4);
    MaskEdit1 = caixa(TabConsulta, "MaskEdit1", true);
    g->addWidget(MaskEdit1, 0, 5);
    rotulo(QStringLiteral("Data Final:"), 0, 6);
    MaskEdit2 = caixa(TabConsulta, "MaskEdit2", true);
    g->addWidget(MaskEdit2, 0, 7);
    rotulo(QStringLiteral("Classificar Período:"), 0, 8);
    ComboBoxDATA = new QComboBox(TabConsulta);
    ComboBoxDATA->setObjectName(QStringLiteral("ComboBoxDATA"));
    ComboBoxDATA->addItems(
        {QStringLiteral("EMISSÃO"), QStringLiteral("DATA PREV. FIN."), QStringLiteral("FECHAMENTO")});
    g->addWidget(ComboBoxDATA, 0, 9);
    rotulo(QStringLiteral("Tipo O.S.:"), 1, 0);
    ComboBoxTipoOS = new QComboBox(TabConsulta);
    ComboBoxTipoOS->setObjectName(QStringLiteral("ComboBoxTipoOS"));
    ComboBoxTipoOS->addItems({QString(), QStringLiteral("LOCAÇÃO"), QStringLiteral("MANUTENÇÃO CLIENTE"),
                              QStringLiteral("MANUTENÇÃO EMPRESA"), QStringLiteral("OUTROS"),
                              QStringLiteral("EMISSÃO NFSE")});
    ComboBoxTipoOS->setMinimumContentsLength(10);
    ComboBoxTipoOS->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(ComboBoxTipoOS, 1, 1);
    rotulo(QStringLiteral("Logradouro Obra.:"), 1, 2);
    Edit3 = caixa(TabConsulta, "Edit3", false);
    g->addWidget(Edit3, 1, 3);
    rotulo(QStringLiteral("Número:"), 1, 4);
    Edit5 = caixa(TabConsulta, "Edit5", false);
    Edit5->setMaximumWidth(100);
    g->addWidget(Edit5, 1, 5);
    rotulo(QStringLiteral("Cidade:"), 1, 6);
    DBLookupComboBoxCidade = escolha(TabConsulta, "DBLookupComboBoxCidade", d.Cidades());
    g->addWidget(DBLookupComboBoxCidade, 1, 7, 1, 3);
    rotulo(QStringLiteral("Selecione o Produto:"), 2, 0);
    DBLookupComboBoxProduto = escolha(TabConsulta, "DBLookupComboBoxProduto", d.Produtos());
    g->addWidget(DBLookupComboBoxProduto, 2, 1);
    rotulo(QStringLiteral("Selecione o Grupo:"), 2, 2);
    DBLookupComboBoxGrupo = escolha(TabConsulta, "DBLookupComboBoxGrupo", d.Grupos());
    g->addWidget(DBLookupComboBoxGrupo, 2, 3);
    CheckBoxDevolver = new QCheckBox(QStringLiteral("Itens a Devolver"), TabConsulta);
    CheckBoxFatura = new QCheckBox(QStringLiteral("Somente Fatura"), TabConsulta);
    cbRecebidos = new QCheckBox(QStringLiteral("Somente Recebidos"), TabConsulta);
    CheckBoxFinanceiro = new QCheckBox(QStringLiteral("Financeiro Efetivado"), TabConsulta);
    CheckBoxFinanceiro->setTristate(true);
    CheckBoxFinanceiro->setCheckState(Qt::PartiallyChecked);
    g->addWidget(CheckBoxDevolver, 2, 4, 1, 2);
    g->addWidget(CheckBoxFatura, 2, 6, 1, 2);
    g->addWidget(cbRecebidos, 2, 8, 1, 2);
    auto* status = new QGroupBox(QStringLiteral("Status Serviço"), TabConsulta);
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(4, 0, 4, 0);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), status);
    rbFinalizado = new QRadioButton(QStringLiteral("&Finalizado"), status);
    rbEmAberto = new QRadioButton(QStringLiteral("&Em Aberto"), status);
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        sl->addWidget(r);
    rbTodos->setChecked(true);
    auto* nomes = new QGroupBox(TabConsulta);
    auto* nl = new QHBoxLayout(nomes);
    nl->setContentsMargins(4, 0, 4, 0);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), nomes);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), nomes);
    nl->addWidget(rbNomeFantasia);
    nl->addWidget(rbRazaoSocial);
    rbRazaoSocial->setChecked(true);
    g->addWidget(status, 3, 0, 1, 4);
    g->addWidget(nomes, 3, 4, 1, 4);
    g->addWidget(CheckBoxFinanceiro, 3, 8, 1, 2);
    c->addLayout(g);

    DBGrid1 = grade(TabConsulta, &d.FonteLista(), "DBGrid1",
                    {{QStringLiteral("CODSERV"), QStringLiteral("Nº O.S."), 8},
                     {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Cliente"), 28},
                     {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 16},
                     {QStringLiteral("DATAPREVENTREGA"), QStringLiteral("Previsão Entrega"), 16},
                     {QStringLiteral("DATAFECHA"), QStringLiteral("Data Fechamento"), 16},
                     {QStringLiteral("TOTALSERV"), QStringLiteral("Total Serviços"), 11},
                     {QStringLiteral("TOTALVENDA"), QStringLiteral("Total Produtos"), 11},
                     {QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"), 11},
                     {QStringLiteral("STATUS"), QStringLiteral("Status O.S."), 11},
                     {QStringLiteral("RUA"), QStringLiteral("Logradouro Obra"), 20},
                     {QStringLiteral("NUMERO"), QStringLiteral("Número"), 8},
                     {QStringLiteral("SOLICITANTE"), QStringLiteral("Solicitante"), 18}});
    DBGrid1->SetMultiSelect(true);
    c->addWidget(DBGrid1, 3);
    PageControlLinhas = new QTabWidget(TabConsulta);
    DBGrid3 = grade(PageControlLinhas, &d.FonteItemVenda(), "DBGrid3",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 28},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 12},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11},
                     {QStringLiteral("QTDE_DIA"), QStringLiteral("Qtde Dias"), 8},
                     {QStringLiteral("VLR_LOCACAO"), QStringLiteral("Valor Locação"), 11},
                     {QStringLiteral("somaLocacao"), QStringLiteral("Vlr Total Loc."), 11},
                     {QStringLiteral("QTDE_DEVOLVIDA"), QStringLiteral("Qtde Dev."), 8},
                     {QStringLiteral("valorDevolvido"), QStringLiteral("Vlr Dev."), 10},
                     {QStringLiteral("qtdeRestante"), QStringLiteral("Qtde Rest."), 8},
                     {QStringLiteral("valorRestante"), QStringLiteral("Vlr Restante"), 10}});
    DBGrid2 = grade(PageControlLinhas, &d.FonteItemServ(), "DBGrid2",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11}});
    PageControlLinhas->addTab(DBGrid3, QStringLiteral("Produtos"));
    PageControlLinhas->addTab(DBGrid2, QStringLiteral("Serviços"));
    c->addWidget(PageControlLinhas, 2);
    PageControl1->addTab(TabConsulta, QStringLiteral("Consulta"));

    TabCadastro = new QWidget(PageControl1);
    auto* cad = new QVBoxLayout(TabCadastro);
    cad->setContentsMargins(0, 0, 0, 0);
    m_documento = new TfrmPrestServ2(base, sessao, TabCadastro);
    m_documento->setWindowFlags(Qt::Widget);
    cad->addWidget(m_documento);
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro"));

    const auto pesquisar = [this] { Edit4Change(); };
    for (QLineEdit* e : {Edit4, Edit3, Edit5})
        connect(e, &QLineEdit::textChanged, this, pesquisar);
    for (QComboBox* cb : {ComboBoxDATA, ComboBoxTipoOS, DBLookupComboBoxCidade, DBLookupComboBoxProduto,
                          DBLookupComboBoxGrupo})
        connect(cb, &QComboBox::activated, this, pesquisar);
    connect(ComboBoxTipoOS, &QComboBox::currentTextChanged, this, pesquisar);
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        connect(r, &QRadioButton::clicked, this, pesquisar);
    for (QCheckBox* b : {CheckBoxFinanceiro, CheckBoxDevolver, CheckBoxFatura, cbRecebidos})
        connect(b, &QCheckBox::clicked, this, pesquisar);
    for (QLineEdit* e : {MaskEdit1, MaskEdit2})
        e->installEventFilter(this);
    for (QWidget* w :
         {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2),
          static_cast<QWidget*>(DBLookupComboBoxProduto), static_cast<QWidget*>(DBLookupComboBoxGrupo)})
        w->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { selecionarOrdem(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] {
        TDBQuery& q = m_dados->ZQItemServ();
        if (q.Active() && !q.IsEmpty())
            protegido([&] { m_dados->SomenteOrdem(q.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
        if (!m_mudandoAba && PageControl1->widget(indice) != TabCadastro)
            PageControl1Change();
    });
    connect(BitBtnComp, &QPushButton::clicked, this, [this] { BitBtnCompClick(); });
    connect(BitBtnRel, &QPushButton::clicked, this, [this] { BitBtnRelClick(); });
    connect(BitBtnSair, &QPushButton::clicked, this, [this] { close(); });

    MaskEdit1->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    Edit4Change();
}

TfrmConsPrestServ2::~TfrmConsPrestServ2() = default;

bool TfrmConsPrestServ2::Edit4Change() {
    auto& f = m_dados->Filtros;
    // The dates are checked here as on the standard list, instead of reaching the server as typed.
    for (auto [e, alvo] : {std::pair{MaskEdit1, &f.DataInicial}, std::pair{MaskEdit2, &f.DataFinal}}) {
        if (!LerDataConsServ(e->text(), *alvo)) {
            MessageDlg(QStringLiteral("Data Inválida!"), mtWarning, {mbOK});
            e->setFocus();
            return false;
        }
    }
    f.Nome = Edit4->text();
    f.RazaoSocial = rbRazaoSocial->isChecked();
    f.Periodo = ComboBoxDATA->currentIndex() < 0 ? PeriodoConsServ::Nenhum
                                                 : static_cast<PeriodoConsServ>(ComboBoxDATA->currentIndex());
    f.Status = rbFinalizado->isChecked() ? StatusConsServ::Finalizado
               : rbEmAberto->isChecked() ? StatusConsServ::EmAberto
                                         : StatusConsServ::Todos;
    f.Financeiro = triplo(CheckBoxFinanceiro);
    f.TipoOS = ComboBoxTipoOS->currentText();
    f.Rua = Edit3->text();
    f.Numero = Edit5->text();
    f.CodCidade = DBLookupComboBoxCidade->currentData().toInt();
    f.CodProd = DBLookupComboBoxProduto->currentData().toInt();
    f.CodGrupo = DBLookupComboBoxGrupo->currentData().toInt();
    f.ItensDevolver = CheckBoxDevolver->isChecked();
    f.SomenteFatura = CheckBoxFatura->isChecked();
    f.SomenteRecebidos = cbRecebidos->isChecked();
    f.CodServ = 0;
    QList<TDBGridColumn> colunas = DBGrid1->Model()->Columns();
    Espera espera;
    const bool ok = protegido([&] { m_dados->Pesquisar(); });
    if (colunas.size() == 12) {
        colunas[1].FieldName = f.RazaoSocial ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOME");
        DBGrid1->Model()->SetColumns(colunas);
    }
    return ok;
}

void TfrmConsPrestServ2::selecionarOrdem() {
    TDBQuery& l = m_dados->ZQuery1();
    if (l.Active() && !l.IsEmpty())
        protegido([&] { m_dados->CarregarLinhas(l.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
}

void TfrmConsPrestServ2::LocalizaCadastro(int codigo) {
    m_mudandoAba = true;
    PageControl1->setCurrentWidget(TabCadastro);
    m_mudandoAba = false;
    auto& doc = m_documento->Dados();
    protegido([&] {
        if (codigo < 1) {
            TDBQuery& l = m_dados->ZQuery1();
            if (!doc.Editando() && l.Active() && !l.IsEmpty())
                doc.VinculaCodServ(l.FieldByName(QStringLiteral("CODSERV")).AsInteger());
        } else {
            m_documento->Edit2->setText(QString::number(codigo));
            doc.PesquisarOS(m_documento->Edit2->text());
        }
    });
    m_documento->AtualizarTela();
}

bool TfrmConsPrestServ2::PageControl1Change() {
    if (m_documento->Dados().Editando()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) !=
            mrYes) {
            m_mudandoAba = true;
            PageControl1->setCurrentWidget(TabCadastro);
            m_mudandoAba = false;
            return false;
        }
        m_documento->DescartarEdicao();
    }
    Edit4Change();
    return true;
}

void TfrmConsPrestServ2::closeEvent(QCloseEvent* e) {
    // Closing over an edit asks as leaving the document does; No keeps the list open.
    if (m_documento->Dados().Editando() &&
        MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) != mrYes) {
        e->ignore();
        return;
    }
    if (m_documento->Dados().Editando())
        m_documento->DescartarEdicao();
    for (TDBQuery* q : {&m_dados->ZQuery1(), &m_dados->ZQItemVenda(), &m_dados->ZQItemServ()})
        q->Close();
    QWidget::closeEvent(e);
}

QList<int> TfrmConsPrestServ2::selecionadas() const {
    QList<int> r;
    TDBQuery& l = m_dados->ZQuery1();
    if (!l.Active())
        return r;
    const int cod = l.FieldByName(QStringLiteral("CODSERV")).Index();
    for (int row : DBGrid1->Model()->SelectedRows())
        if (!r.contains(l.ValueAt(row, cod).toInt()))
            r << l.ValueAt(row, cod).toInt();
    return r;
}

void TfrmConsPrestServ2::BitBtnCompClick() {
    const QList<int> codigos = selecionadas();
    if (codigos.isEmpty())
        return;
    QDate vcto;
    LerDataConsServ(MaskEditDup->text(), vcto);
    protegido([&] { m_dados->Imprimir(codigos, CheckBoxDup->isChecked(), vcto); });
}

void TfrmConsPrestServ2::BitBtnRelClick() {
    protegido([&] { m_dados->Listagem(CheckBoxProd->isChecked(), CheckBoxServ->isChecked()); });
}

bool TfrmConsPrestServ2::EmEdicao() const {
    return m_documento->EmEdicao();
}

bool TfrmConsPrestServ2::SalvarEdicao() {
    return m_documento->SalvarEdicao();
}

void TfrmConsPrestServ2::DescartarEdicao() {
    m_documento->DescartarEdicao();
}

bool TfrmConsPrestServ2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == MaskEdit1 || o == MaskEdit2))
        Edit4Change();
    else if (e->type() == QEvent::FocusIn && (o == DBLookupComboBoxProduto || o == DBLookupComboBoxGrupo))
        static_cast<QComboBox*>(o)->setCurrentIndex(0); // entering the combo starts from no choice
    else if (e->type() == QEvent::KeyRelease && o == DBGrid1)
        selecionarOrdem();
    else if (e->type() == QEvent::KeyPress && o == DBGrid1) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LocalizaCadastro(0);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
