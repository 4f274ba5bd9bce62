#include "fiscaltables/frm_cad_cfop.h"

#include "fiscaltables/cadastro_cfop.h"
#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::fiscal::CampoNumero;
using talvex::fiscal::CampoTexto;

TfrmcadCFOP::TfrmcadCFOP(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::fiscal::CadastroCFOP>(*c.ZConnectionDB)) {
    setObjectName(QStringLiteral("frmcadCFOP"));
    setWindowTitle(QStringLiteral("CFOP"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);

    tbsConsulta = talvex::fiscal::AbaConsulta(edtPesquisa, DBGrid1, QStringLiteral("DBGrid1"));
    PageControl1->addTab(tbsConsulta, QStringLiteral("Consulta"));

    tbsCadastro = new QWidget;
    auto* v = new QVBoxLayout(tbsCadastro);
    auto* form = new QFormLayout;
    TDataSource* ds = Dados->DSTabela.get();
    edtDescricao = CampoTexto(form, QStringLiteral("Descrição:"), ds, QStringLiteral("DESCRICAO"),
                              QStringLiteral("edtDescricao"));
    talvex::fiscal::Maiusculas(edtDescricao);
    edtCFOP =
        CampoTexto(form, QStringLiteral("CFOP:"), ds, QStringLiteral("NUMCFOP"), QStringLiteral("edtCFOP"));
    edtCFOP->SetEditMask(QStringLiteral("9.999"));
    memObs = new TDBMemo;
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->SetDataSource(ds);
    memObs->SetDataField(QStringLiteral("OBS_CORPO_NF"));
    form->addRow(QStringLiteral("Dados Adicionais NFe:"), memObs);
    CampoNumero(form, QStringLiteral("Alíq. Crédito ICMS:"), ds, QStringLiteral("ALIQ_CRED_ICMS_CFOP"),
                QStringLiteral("edtAliqCredICMS"));
    auto* calc = new TDBCheckBox(QStringLiteral("Calcular Imposto"));
    calc->setObjectName(QStringLiteral("chkCalcularImposto"));
    calc->SetDataSource(ds);
    calc->SetDataField(QStringLiteral("CALCULAR_IMPOSTO"));
    form->addRow(QString(), calc);
    v->addLayout(form);

    auto* impostos = new QGroupBox(QStringLiteral("Impostos"));
    auto* fi = new QFormLayout(impostos);
    const QList<QPair<const char*, const char*>> campos = {
        {"Base ICMS:", "BASE_ICMS"}, {"Base ISS:", "BASE_ISS"},       {"Alíq. INSS:", "ALIQ_INSS"},
        {"Base PIS:", "BASE_PIS"},   {"Alíq. PIS:", "ALIQ_PIS"},      {"Alíq. ISS:", "ALIQ_ISS"},
        {"Base INSS:", "BASE_INSS"}, {"Base COFINS:", "BASE_COFINS"}, {"Alíq. COFINS:", "ALIQ_COFINS"}};
    for (const auto& [rotulo, campo] : campos)
        CampoNumero(fi, QString::fromUtf8(rotulo), ds, QString::fromLatin1(campo),
                    QStringLiteral("edt") + QString::fromLatin1(campo));
    CampoTexto(fi, QStringLiteral("CST PIS:"), ds, QStringLiteral("CST_PIS"), QStringLiteral("edtCST_PIS"));
    CampoTexto(fi, QStringLiteral("CST COFINS:"), ds, QStringLiteral("CST_COFINS"),
               QStringLiteral("edtCST_COFINS"));
    CampoTexto(fi, QStringLiteral("Enq. IPI:"), ds, QStringLiteral("C_ENQ_IPI"),
               QStringLiteral("edtC_ENQ_IPI"));
    v->addWidget(impostos);

    Navegador = new talvex::fiscal::TDBNavegador(ds);
    v->addWidget(Navegador);
    auto* bts = new QHBoxLayout;
    const auto botao = [&](QPushButton*& b, const char* texto, const char* nome) {
        b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nome));
        bts->addWidget(b);
    };
    botao(btnIncluir, "&Incluir", "btnIncluir");
    botao(btnAlterar, "&Alterar", "btnAlterar");
    botao(btnExcluir, "&Excluir", "btnExcluir");
    botao(btnSalvar, "&Salvar", "btnSalvar");
    botao(btnFechar, "Fechar", "btnFechar");
    v->addLayout(bts);
    PageControl1->addTab(tbsCadastro, QStringLiteral("Cadastro"));

    DBGrid1->SetDataSource(Dados->DSLista.get());
    DBGrid1->Model()->SetColumns({{QStringLiteral("NUMCFOP"), QStringLiteral("CFOP")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    // Every other row in the inactive-caption colour, unless selected.
    DBGrid1->Model()->OnRowColors = [this](int row, QColor& fundo, QColor&) {
        if ((row + 1) % 2 == 0 && DBGrid1->Model()->CurrentRow() != row)
            fundo = palette().color(QPalette::Inactive, QPalette::Highlight).lighter(170);
    };
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmcadCFOP::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmcadCFOP::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmcadCFOP::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmcadCFOP::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { talvex::fiscal::FecharTela(this); });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Listar(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { abrirCadastro(); });
    connect(DBGrid1, &QAbstractItemView::activated, this, [this] { abrirCadastro(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmcadCFOP::tabMudou);

    // Opening: the list, the table, and "&Salvar" off.
    PageControl1->setCurrentWidget(tbsConsulta);
    Dados->Abrir();
    Listar();
    botoes(false);
}

TfrmcadCFOP::~TfrmcadCFOP() {
    Dados->Fechar();
}

void TfrmcadCFOP::Listar() {
    Dados->Listar(edtPesquisa->text());
}

void TfrmcadCFOP::botoes(bool editando) {
    btnSalvar->setEnabled(editando);
    btnIncluir->setEnabled(!editando);
    btnAlterar->setEnabled(!editando);
    btnExcluir->setEnabled(!editando);
    Navegador->setEnabled(!editando);
}

void TfrmcadCFOP::abrirCadastro() {
    PageControl1->setCurrentWidget(tbsCadastro);
    Dados->Posicionar();
}

void TfrmcadCFOP::btnIncluirClick() {
    PageControl1->setCurrentWidget(tbsCadastro);
    Dados->Incluir();
    edtCFOP->setFocus();
    botoes(true);
}

void TfrmcadCFOP::btnAlterarClick() {
    if (!Dados->Tabela->Active() || Dados->Tabela->IsEmpty())
        return;
    Dados->Alterar();
    edtCFOP->setFocus();
    botoes(true);
}

void TfrmcadCFOP::btnSalvarClick() {
    talvex::fiscal::Ampulheta ampulheta;
    // A refused row stays in edit with what the operator typed.
    if (talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->Salvar(); }))
        botoes(false);
}

void TfrmcadCFOP::btnExcluirClick() {
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este CFOP?"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->Excluir(); });
}

void TfrmcadCFOP::tabMudou(int indice) {
    if (m_voltando)
        return;
    if (m_tabAnterior == PageControl1->indexOf(tbsCadastro) && indice != m_tabAnterior && Dados->Editando()) {
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo) !=
            mrYes) {
            m_voltando = true;
            PageControl1->setCurrentIndex(m_tabAnterior);
            m_voltando = false;
            return;
        }
        Dados->Descartar();
        botoes(false);
    }
    m_tabAnterior = indice;
    if (PageControl1->widget(indice) == tbsConsulta)
        Listar();
}
