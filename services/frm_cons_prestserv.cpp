#include "services/frm_cons_prestserv.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv.h"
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

QLineEdit* caixaData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}

QLineEdit* texto(QWidget* pai, const char* nome, bool maiusculas = true) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maiusculas)
        talvex::ui::tela::emMaiusculas(e);
    return e;
}

} // namespace

Tfrmconsprestserv::Tfrmconsprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                                     QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<ConsPrestServDados>(base, 1)) {
    setWindowTitle(QStringLiteral("Serviços"));
    setObjectName(QStringLiteral("frmconsprestserv"));
    auto& d = *m_dados;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);

    TabConsulta = new QWidget(PageControl1);
    auto* c = new QVBoxLayout(TabConsulta);
    // The command row first, so it stays in sight on a small display.
    auto* cmd = new QHBoxLayout;
    BitBtnRel = botao(TabConsulta, QStringLiteral("&Listagem"), "BitBtnRel");
    CheckBoxProd = new QCheckBox(QStringLiteral("Detalhar Produtos"), TabConsulta);
    CheckBoxProd->setObjectName(QStringLiteral("CheckBoxProd"));
    auto* os = new QGroupBox(QStringLiteral("OS / Promissória"), TabConsulta);
    auto* osl = new QHBoxLayout(os);
    osl->setContentsMargins(4, 0, 4, 0);
    osl->addWidget(new QLabel(QStringLiteral("Data Vencimento:"), os));
    MaskEditDup = caixaData(os, "MaskEditDup");
    osl->addWidget(MaskEditDup);
    CheckBoxDup = new QCheckBox(QStringLiteral("Promi&ssória"), os);
    CheckBoxDup->setObjectName(QStringLiteral("CheckBoxDup"));
    osl->addWidget(CheckBoxDup);
    BitBtnComp = botao(os, QStringLiteral("&Imprimir"), "BitBtnComp");
    osl->addWidget(BitBtnComp);
    BitBtnSair = botao(TabConsulta, QStringLiteral("Sair"), "BitBtnSair", QStringLiteral("Fechar"));
    cmd->addWidget(BitBtnRel);
    cmd->addWidget(CheckBoxProd);
    cmd->addWidget(os);
    cmd->addStretch();
    cmd->addWidget(BitBtnSair);
    c->addLayout(cmd);

    auto* g = new QGridLayout;
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, TabConsulta), lin, col);
    };
    rotulo(QStringLiteral("Pesquisar por Cliente ou Solicitante:"), 0, 0);
    Edit4 = texto(TabConsulta, "Edit4");
    g->addWidget(Edit4, 0, 1, 1, 3);
    rotulo(QStringLiteral("Data Inicial:"), 0, 4);
    MaskEdit1 = caixaData(TabConsulta, "MaskEdit1");
    g->addWidget(MaskEdit1, 0, 5);
    rotulo(QStringLiteral("Data Final:"), 0, 6);
    MaskEdit2 = caixaData(TabConsulta, "MaskEdit2");
    g->addWidget(MaskEdit2, 0, 7);
    rotulo(QStringLiteral("Classificar Período:"), 0, 8);
    ComboBoxDATA = new QComboBox(TabConsulta);
    ComboBoxDATA->setObjectName(QStringLiteral("ComboBoxDATA"));
    ComboBoxDATA->addItems(
        {QStringLiteral("EMISSÃO"), QStringLiteral("DATA PREV. FIN."), QStringLiteral("FECHAMENTO")});
    g->addWidget(ComboBoxDATA, 0, 9);
    rotulo(QStringLiteral("Placa do Veículo:"), 1, 0);
    Edit3 = texto(TabConsulta, "Edit3");
    g->addWidget(Edit3, 1, 1);
    rotulo(QStringLiteral("Modelo Veículo:"), 1, 2);
    Edit5 = texto(TabConsulta, "Edit5");
    g->addWidget(Edit5, 1, 3);
    rotulo(QStringLiteral("Código Cliente:"), 1, 4);
    Edit6 = texto(TabConsulta, "Edit6", false);
    Edit6->setMaximumWidth(100);
    g->addWidget(Edit6, 1, 5);
    CheckBoxFinanceiro = new QCheckBox(QStringLiteral("Financeiro Efetivado"), TabConsulta);
    CheckBoxFinanceiro->setObjectName(QStringLiteral("CheckBoxFinanceiro"));
    CheckBoxTROCA_OLEO = new QCheckBox(QStringLiteral("Houve Troca de Óleo"), TabConsulta);
    CheckBoxTROCA_OLEO->setObjectName(QStringLiteral("CheckBoxTROCA_OLEO"));
    for (QCheckBox* b : {CheckBoxFinanceiro, CheckBoxTROCA_OLEO}) {
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
    }
    g->addWidget(CheckBoxFinanceiro, 1, 6, 1, 2);
    g->addWidget(CheckBoxTROCA_OLEO, 1, 8, 1, 2);
    auto* status = new QGroupBox(QStringLiteral("Status do Serviço"), TabConsulta);
    status->setObjectName(QStringLiteral("RadioGroupCons"));
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(4, 0, 4, 0);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), status);
    rbFinalizado = new QRadioButton(QStringLiteral("&Finalizado"), status);
    rbEmAberto = new QRadioButton(QStringLiteral("&Em Aberto"), status);
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        sl->addWidget(r);
    rbTodos->setChecked(true);
    auto* nomes = new QGroupBox(TabConsulta);
    nomes->setObjectName(QStringLiteral("RadioGroupNOME_CLI"));
    auto* nl = new QHBoxLayout(nomes);
    nl->setContentsMargins(4, 0, 4, 0);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), nomes);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), nomes);
    nl->addWidget(rbNomeFantasia);
    nl->addWidget(rbRazaoSocial);
    rbRazaoSocial->setChecked(true);
    g->addWidget(status, 2, 0, 1, 4);
    g->addWidget(nomes, 2, 4, 1, 4);
    c->addLayout(g);

    m_colunasLista =
        QList<TDBGridColumn>{{QStringLiteral("CODSERV"), QStringLiteral("Nº O.S."), 8},
                             {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Cliente"), 30},
                             {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 16},
                             {QStringLiteral("DATAPREVENTREGA"), QStringLiteral("Previsão Entrega"), 16},
                             {QStringLiteral("DATAFECHA"), QStringLiteral("Data Fechamento"), 16},
                             {QStringLiteral("TOTALSERV"), QStringLiteral("Total Serviços"), 11},
                             {QStringLiteral("TOTALVENDA"), QStringLiteral("Total Produtos"), 11},
                             {QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"), 11},
                             {QStringLiteral("STATUS"), QStringLiteral("Status O.S."), 11},
                             {QStringLiteral("VeiculoPlaca"), QStringLiteral("Placa Veículo"), 12},
                             {QStringLiteral("VeiculoModelo"), QStringLiteral("Modelo Veículo"), 14},
                             {QStringLiteral("SOLICITANTE"), QStringLiteral("Solicitante"), 20}};
    DBGrid1 = grade(TabConsulta, &d.FonteLista(), "DBGrid1", m_colunasLista);
    DBGrid1->SetMultiSelect(true);
    // Even records not selected get a light background.
    DBGrid1->Model()->OnRowColors = [this](int row, QColor& fundo, QColor&) {
        if ((row + 1) % 2 == 0 && !DBGrid1->Model()->IsRowSelected(row))
            fundo = QColor(0xF0, 0xF4, 0xFA);
    };
    c->addWidget(DBGrid1, 3);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Digite a descrição do serviço/produto:"), TabConsulta));
    Edit1 = texto(TabConsulta, "Edit1");
    busca->addWidget(Edit1, 2);
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar por Fornecedor:"), TabConsulta));
    Edit2 = texto(TabConsulta, "Edit2");
    busca->addWidget(Edit2, 1);
    c->addLayout(busca);
    auto* linhas = new QHBoxLayout;
    auto* serv = new QVBoxLayout;
    serv->addWidget(new QLabel(QStringLiteral("Serviços:"), TabConsulta));
    DBGrid2 = grade(TabConsulta, &d.FonteItemServ(), "DBGrid2",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Serviço"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11}});
    serv->addWidget(DBGrid2);
    auto* prod = new QVBoxLayout;
    prod->addWidget(new QLabel(QStringLiteral("Produtos:"), TabConsulta));
    DBGrid3 = grade(TabConsulta, &d.FonteItemVenda(), "DBGrid3",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 30},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11},
                     {QStringLiteral("RAZAOSOC_FORN"), QStringLiteral("Razão Social do Fornecedor"), 28}});
    prod->addWidget(DBGrid3);
    linhas->addLayout(serv);
    linhas->addLayout(prod);
    c->addLayout(linhas, 2);
    PageControl1->addTab(TabConsulta, QStringLiteral("Consulta"));

    TabCadastro = new QWidget(PageControl1);
    auto* cad = new QVBoxLayout(TabCadastro);
    cad->setContentsMargins(0, 0, 0, 0);
    m_documento = new Tfrmprestserv(base, sessao, TabCadastro);
    m_documento->setWindowFlags(Qt::Widget);
    cad->addWidget(m_documento);
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro"));

    // Filters re-run the list on the events the operator knows them by.
    const auto pesquisar = [this] { Edit4Change(); };
    for (QLineEdit* e : {Edit4, Edit3, Edit5})
        connect(e, &QLineEdit::textChanged, this, pesquisar);
    connect(ComboBoxDATA, &QComboBox::currentIndexChanged, this, pesquisar);
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        connect(r, &QRadioButton::clicked, this, pesquisar);
    for (QCheckBox* b : {CheckBoxFinanceiro, CheckBoxTROCA_OLEO})
        connect(b, &QCheckBox::clicked, this, pesquisar);
    for (QLineEdit* e : {MaskEdit1, MaskEdit2, Edit6})
        e->installEventFilter(this);
    for (QLineEdit* e : {Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    for (TDBGrid* gr : {DBGrid1, DBGrid2, DBGrid3})
        gr->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { selecionarOrdem(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { linhaClicada(DBGrid2); });
    connect(DBGrid3, &QAbstractItemView::clicked, this, [this] { linhaClicada(DBGrid3); });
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

Tfrmconsprestserv::~Tfrmconsprestserv() = default;

void Tfrmconsprestserv::lerFiltros() {
    auto& f = m_dados->Filtros;
    f.Nome = Edit4->text();
    f.RazaoSocial = rbRazaoSocial->isChecked();
    f.Periodo = static_cast<PeriodoConsServ>(qMax(0, ComboBoxDATA->currentIndex()));
    f.Status = rbFinalizado->isChecked() ? StatusConsServ::Finalizado
               : rbEmAberto->isChecked() ? StatusConsServ::EmAberto
                                         : StatusConsServ::Todos;
    f.Financeiro = triplo(CheckBoxFinanceiro);
    f.TrocaOleo = triplo(CheckBoxTROCA_OLEO);
    f.Placa = Edit3->text();
    f.Modelo = Edit5->text();
    f.CodCli = Edit6->text();
    f.CodServ = 0;
}

bool Tfrmconsprestserv::Edit4Change() {
    auto& f = m_dados->Filtros;
    for (auto [e, alvo] : {std::pair{MaskEdit1, &f.DataInicial}, std::pair{MaskEdit2, &f.DataFinal}}) {
        if (!LerDataConsServ(e->text(), *alvo)) {
            MessageDlg(QStringLiteral("Data Inválida!"), mtWarning, {mbOK});
            e->setFocus();
            return false;
        }
    }
    lerFiltros();
    // The grid shows the name the search is by.
    QList<TDBGridColumn> colunas = m_colunasLista;
    colunas[1].FieldName = f.RazaoSocial ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOME");
    Espera espera;
    const bool ok = protegido([&] { m_dados->Pesquisar(); });
    DBGrid1->Model()->SetColumns(colunas);
    return ok;
}

void Tfrmconsprestserv::Edit1Change() {
    lerFiltros();
    {
        const QSignalBlocker b3(Edit3), b4(Edit4), b5(Edit5);
        Edit3->clear();
        Edit4->clear();
        Edit5->clear();
    }
    Espera espera;
    protegido([&] { m_dados->PesquisarLinhas(Edit1->text(), Edit2->text()); });
}

void Tfrmconsprestserv::selecionarOrdem() {
    TDBQuery& l = m_dados->ZQuery1();
    if (!l.Active() || l.IsEmpty())
        return;
    protegido([&] { m_dados->CarregarLinhas(l.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
}

void Tfrmconsprestserv::linhaClicada(TDBGrid* grade) {
    TDBQuery& q = grade == DBGrid2 ? m_dados->ZQItemServ() : m_dados->ZQItemVenda();
    if (!q.Active() || q.IsEmpty())
        return;
    protegido([&] { m_dados->SomenteOrdem(q.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
}

void Tfrmconsprestserv::LocalizaCadastro(int codigo) {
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

bool Tfrmconsprestserv::PageControl1Change() {
    auto& doc = m_documento->Dados();
    const auto voltar = [this] {
        m_mudandoAba = true;
        PageControl1->setCurrentWidget(TabCadastro);
        m_mudandoAba = false;
    };
    if (doc.Incluindo()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) !=
            mrYes) {
            voltar();
            return false;
        }
        m_documento->DescartarEdicao();
    } else if (doc.Editando()) {
        voltar();
        MessageDlg(QStringLiteral("Clique em Salvar!"), mtWarning, {mbOK});
        return false;
    }
    Edit4Change();
    return true;
}

void Tfrmconsprestserv::closeEvent(QCloseEvent* e) {
    // The list does not close over an order being edited: the tab rule runs and the closing stops.
    if (m_documento->Dados().Editando()) {
        PageControl1Change();
        e->ignore();
        return;
    }
    for (TDBQuery* q : {&m_dados->ZQuery1(), &m_dados->ZQItemVenda(), &m_dados->ZQItemServ()})
        q->Close();
    QWidget::closeEvent(e);
}

QList<int> Tfrmconsprestserv::selecionadas() const {
    QList<int> r;
    TDBQuery& l = m_dados->ZQuery1();
    if (!l.Active())
        return r;
    const int cod = l.FieldByName(QStringLiteral("CODSERV")).Index();
    for (int row : DBGrid1->Model()->SelectedRows())
        r << l.ValueAt(row, cod).toInt();
    return r;
}

void Tfrmconsprestserv::BitBtnCompClick() {
    const QList<int> codigos = selecionadas();
    if (codigos.isEmpty())
        return;
    QDate vcto;
    LerDataConsServ(MaskEditDup->text(), vcto);
    protegido([&] { m_dados->Imprimir(codigos, CheckBoxDup->isChecked(), vcto); });
}

void Tfrmconsprestserv::BitBtnRelClick() {
    protegido([&] { m_dados->Listagem(CheckBoxProd->isChecked(), false); });
}

bool Tfrmconsprestserv::EmEdicao() const {
    return m_documento->EmEdicao();
}

bool Tfrmconsprestserv::SalvarEdicao() {
    return m_documento->SalvarEdicao();
}

void Tfrmconsprestserv::DescartarEdicao() {
    m_documento->DescartarEdicao();
}

bool Tfrmconsprestserv::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == MaskEdit1 || o == MaskEdit2 || o == Edit6))
        Edit4Change();
    else if (e->type() == QEvent::KeyRelease && (o == DBGrid1 || o == DBGrid2 || o == DBGrid3)) {
        if (o == DBGrid1)
            selecionarOrdem();
        else
            linhaClicada(static_cast<TDBGrid*>(o));
    } else if (e->type() == QEvent::KeyPress && o == DBGrid1) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LocalizaCadastro(0);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
