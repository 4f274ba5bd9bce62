#include "fiscaltables/frm_cad_ncm.h"

#include "data/tdm.h"
#include "fiscaltables/cadastro_ncm.h"
#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/estados.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::fiscal::CampoNumero;
using talvex::fiscal::CampoTexto;

namespace {

const QString kTituloNCM = QStringLiteral("Cadastro de NCM");

} // namespace

TfrmCadNCM::TfrmCadNCM(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::fiscal::CadastroNCM>(c)) {
    setObjectName(QStringLiteral("frmCadNCM"));
    setWindowTitle(QStringLiteral("NCM"));
    auto* raiz = new QVBoxLayout(this);
    pgcNCM = new QTabWidget(this);
    raiz->addWidget(pgcNCM);
    TDataSource* r = Dados->Fonte(0);

    tbsConsulta = talvex::fiscal::AbaConsulta(edtPesquisa, dbgNCM, QStringLiteral("dbgNCM"));
    pgcNCM->addTab(tbsConsulta, QStringLiteral("Consulta"));

    tbsCadastro = new QWidget;
    auto* vc = new QVBoxLayout(tbsCadastro);
    FrameBtnsCRUD1 = new TFrameBtnsCRUD(tbsCadastro);
    vc->addWidget(FrameBtnsCRUD1);
    Navegador = new talvex::fiscal::TDBNavegador(r);
    vc->addWidget(Navegador);
    pgcCadastro = new QTabWidget;
    vc->addWidget(pgcCadastro);

    montarAbaDados(r);
    montarAbaIbsCbs(r);
    montarAbaBeneficios();
    pgcNCM->addTab(tbsCadastro, QStringLiteral("Cadastro"));

    ligar();
}

// The NCM's own data and its rates by state.
void TfrmCadNCM::montarAbaDados(TDataSource* r) {
    tbsDados = new QWidget;
    auto* vd = new QVBoxLayout(tbsDados);
    auto* fd = new QFormLayout;
    edtCodigo = CampoTexto(fd, QStringLiteral("Código NCM:"), r, QStringLiteral("NCM_CODIGO"),
                           QStringLiteral("edtCodigo"));
    talvex::fiscal::Maiusculas(edtCodigo);
    edtCodigo->setEnabled(false);
    edtDescricao = CampoTexto(fd, QStringLiteral("Descrição:"), r, QStringLiteral("NCM_DESCRICAO"),
                              QStringLiteral("edtDescricao"));
    talvex::fiscal::Maiusculas(edtDescricao);
    cbxEmpresa = new TDBComboBox;
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->addItem(QString());
    cbxEmpresa->addItems(Dados->Empresas());
    cbxEmpresa->SetDataSource(r);
    cbxEmpresa->SetDataField(QStringLiteral("NOME_EMPRESA"));
    fd->addRow(QStringLiteral("CNPJ Emitente"), cbxEmpresa);
    CampoTexto(fd, QStringLiteral("CST ICMS:"), r, QStringLiteral("CST"), QStringLiteral("edtCSTICMS"));
    CampoNumero(fd, QStringLiteral("Alíq. IPI:"), r, QStringLiteral("ALIQIPI"), QStringLiteral("edtAliqIPI"));
    CampoTexto(fd, QStringLiteral("CST IPI:"), r, QStringLiteral("CST_IPI"), QStringLiteral("edtCSTIPI"));
    CampoTexto(fd, QStringLiteral("Enq. IPI:"), r, QStringLiteral("ENQ_IPI"), QStringLiteral("edtEnqIPI"));
    CampoTexto(fd, QStringLiteral("CST PIS:"), r, QStringLiteral("CST_PIS"), QStringLiteral("edtCSTPIS"));
    CampoNumero(fd, QStringLiteral("Alíq. PIS:"), r, QStringLiteral("ALIQ_PIS"),
                QStringLiteral("edtAliqPIS"));
    CampoTexto(fd, QStringLiteral("CST COFINS:"), r, QStringLiteral("CST_COFINS"),
               QStringLiteral("edtCSTCOFINS"));
    CampoNumero(fd, QStringLiteral("Alíq. COFINS:"), r, QStringLiteral("ALIQ_COFINS"),
                QStringLiteral("edtAliqCOFINS"));
    vd->addLayout(fd);
    auto* gUF = new QGroupBox(QStringLiteral("ICMS e Margem por UF"));
    auto* fu = new QFormLayout(gUF);
    cbxUF = new QComboBox;
    cbxUF->setObjectName(QStringLiteral("cbxUF"));
    cbxUF->addItems(talvex::fiscal::Estados());
    fu->addRow(QStringLiteral("UF:"), cbxUF);
    edtIcms = CampoNumero(fu, QStringLiteral("Alíq. ICMS:"), r, QString(), QStringLiteral("edtIcms"));
    edtIcmsRed = CampoNumero(fu, QStringLiteral("Redução ICMS:"), r, QString(), QStringLiteral("edtIcmsRed"));
    edtIva = CampoNumero(fu, QStringLiteral("IVA:"), r, QString(), QStringLiteral("edtIva"));
    edtDescIva = CampoNumero(fu, QStringLiteral("Desc. IVA:"), r, QString(), QStringLiteral("edtDescIva"));
    edtCalcIva = CampoNumero(fu, QStringLiteral("Calc. IVA:"), r, QString(), QStringLiteral("edtCalcIva"));
    vd->addWidget(gUF);
    pgcCadastro->addTab(tbsDados, QStringLiteral("Dados"));
}

// The IBS and CBS situation and classification of the NCM.
void TfrmCadNCM::montarAbaIbsCbs(TDataSource* r) {
    tbsIBSCBS = new QWidget;
    auto* fi = new QFormLayout(tbsIBSCBS);
    lcbCstIbsCbs = new TDBLookupComboBox;
    lcbCstIbsCbs->setObjectName(QStringLiteral("lcbCstIbsCbs"));
    lcbCstIbsCbs->SetListSource(Dados->Fonte(1));
    lcbCstIbsCbs->SetKeyField(QStringLiteral("CODIGO"));
    lcbCstIbsCbs->SetListField(QStringLiteral("CODIGO"));
    lcbCstIbsCbs->SetDataSource(r);
    lcbCstIbsCbs->SetDataField(QStringLiteral("CST_IBS_CBS"));
    fi->addRow(QStringLiteral("CST IBS e CBS:"), lcbCstIbsCbs);
    lblDescCst = new QLabel;
    lblDescCst->setObjectName(QStringLiteral("lblDescCst"));
    fi->addRow(QString(), lblDescCst);
    lcbClassTrib = new TDBLookupComboBox;
    lcbClassTrib->setObjectName(QStringLiteral("lcbClassTrib"));
    lcbClassTrib->SetListSource(Dados->Fonte(2));
    lcbClassTrib->SetKeyField(QStringLiteral("ID"));
    lcbClassTrib->SetListField(QStringLiteral("CODIGO_CLASSTRIB"));
    lcbClassTrib->SetDataSource(r);
    lcbClassTrib->SetDataField(QStringLiteral("ID_CLASSTRIB"));
    fi->addRow(QStringLiteral("Código Classificação:"), lcbClassTrib);
    lblDescClass = new QLabel;
    lblDescClass->setObjectName(QStringLiteral("lblDescClass"));
    fi->addRow(QString(), lblDescClass);
    pgcCadastro->addTab(tbsIBSCBS, QStringLiteral("IBS e CBS"));
}

// The fiscal benefit codes by state and ICMS situation.
void TfrmCadNCM::montarAbaBeneficios() {
    tbsCBenef = new QWidget;
    auto* vb = new QVBoxLayout(tbsCBenef);
    FrameBtnsCBenef = new TFrameBtnsCRUD(tbsCBenef);
    FrameBtnsCBenef->setObjectName(QStringLiteral("FrameBtnsCBenef"));
    vb->addWidget(FrameBtnsCBenef);
    auto* fb = new QFormLayout;
    TDataSource* b = Dados->Fonte(3);
    edtUF = CampoTexto(fb, QStringLiteral("UF:"), b, QStringLiteral("UF"), QStringLiteral("edtUF"));
    talvex::fiscal::Maiusculas(edtUF);
    edtCST = CampoTexto(fb, QStringLiteral("CST ICMS:"), b, QStringLiteral("CST"), QStringLiteral("edtCST"));
    edtCBenef = CampoTexto(fb, QStringLiteral("Código do Benefício:"), b, QStringLiteral("CBENEF"),
                           QStringLiteral("edtCBenef"));
    talvex::fiscal::Maiusculas(edtCBenef);
    CampoTexto(fb, QStringLiteral("Descrição:"), b, QStringLiteral("DESCRICAO"),
               QStringLiteral("edtDescricaoCBenef"));
    vb->addLayout(fb);
    dbgCBenef = new TDBGrid;
    dbgCBenef->setObjectName(QStringLiteral("dbgCBenef"));
    dbgCBenef->SetReadOnly(true);
    dbgCBenef->SetDataSource(b);
    dbgCBenef->Model()->SetColumns({{QStringLiteral("UF"), QStringLiteral("UF")},
                                    {QStringLiteral("CST"), QStringLiteral("CST ICMS")},
                                    {QStringLiteral("CBENEF"), QStringLiteral("Código do Benefício")}});
    vb->addWidget(dbgCBenef);
    pgcCadastro->addTab(tbsCBenef, QStringLiteral("Código Benefício Fiscal"));
}

// The commands of both pages, the search and the tabs.
void TfrmCadNCM::ligar() {
    talvex::fiscal::ConectarBotoes(
        FrameBtnsCRUD1, this, [this] { spbAdicionarClick(); }, [this] { spbSalvarClick(); },
        [this] { spbCancelarClick(); }, [this] { spbEditarClick(); }, [this] { spbExcluirClick(); });
    talvex::fiscal::ConectarBotoes(
        FrameBtnsCBenef, this, [this] { spbAdicionarCBenefClick(); }, [this] { spbSalvarCBenefClick(); },
        [this] {
            Dados->CancelarBeneficio();
            estado();
        },
        [this] {
            Dados->EditarBeneficio();
            estado();
        },
        [this] { spbExcluirCBenefClick(); });
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { Listar(); });
    const auto abrir = [this] { pgcNCM->setCurrentWidget(tbsCadastro); };
    connect(dbgNCM, &QAbstractItemView::doubleClicked, this, abrir);
    connect(dbgNCM, &QAbstractItemView::activated, this, abrir);
    connect(cbxUF, &QComboBox::currentIndexChanged, this, [this] { ufMudou(); });
    connect(pgcNCM, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcNCM->widget(i) == tbsConsulta)
            Listar();
        else
            pgcCadastro->setCurrentIndex(0);
        estado();
    });
    connect(pgcCadastro, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcCadastro->widget(i) == tbsIBSCBS) {
            Dados->ListarSituacoes();
            descricoes();
            for (TDBLookupComboBox* l : {lcbCstIbsCbs, lcbClassTrib})
                l->view()->setMinimumWidth(std::max(100, tbsIBSCBS->width() - l->x() - 10));
        } else if (pgcCadastro->widget(i) == tbsCBenef) {
            Dados->ListarBeneficios();
        }
        estado();
    });
    // Choosing a situation offers its classifications.
    connect(lcbCstIbsCbs, &QComboBox::activated, this, [this] {
        Dados->ListarClassificacoes();
        descricoes();
    });
    connect(lcbClassTrib, &QComboBox::activated, this, [this] { descricoes(); });

    pgcNCM->setCurrentWidget(tbsConsulta);
    pgcCadastro->setCurrentIndex(0);
    ufMudou();
    Listar();
    estado();
}

TfrmCadNCM::~TfrmCadNCM() = default;

void TfrmCadNCM::Listar() {
    Dados->Listar(edtPesquisa->text());
}

void TfrmCadNCM::ufMudou() {
    const talvex::fiscal::ColunasNcmUF c = talvex::fiscal::ColunasNcm(cbxUF->currentText());
    edtIcms->SetDataField(c.Icms);
    edtIcmsRed->SetDataField(c.IcmsRed);
    edtIva->SetDataField(c.Iva);
    edtDescIva->SetDataField(c.DescIva);
    edtCalcIva->SetDataField(c.CalcIva);
}

void TfrmCadNCM::descricoes() {
    const auto desc = [](TDBQuery& lista, const char* chave, const QVariant& valor) {
        if (!lista.Active() || !valor.isValid() || valor.isNull())
            return QString();
        return lista.Lookup(QString::fromLatin1(chave), valor, QStringLiteral("DESCRICAO")).toString();
    };
    lblDescCst->setText(desc(Dados->Situacoes(), "CODIGO", lcbCstIbsCbs->KeyValue()));
    lblDescClass->setText(desc(Dados->Classificacoes(), "ID", lcbClassTrib->KeyValue()));
}

void TfrmCadNCM::estado() {
    FrameBtnsCRUD1->SetDataSetState(Dados->Registro().State());
    FrameBtnsCRUD1->Timer1Timer();
    FrameBtnsCBenef->SetDataSetState(Dados->Beneficios().Active() ? Dados->Beneficios().State()
                                                                  : TDataSetState::dsInactive);
    FrameBtnsCBenef->Timer1Timer();
    const bool editando = Dados->Registro().State() == TDataSetState::dsEdit ||
                          Dados->Registro().State() == TDataSetState::dsInsert;
    Navegador->setEnabled(!editando);
}

void TfrmCadNCM::spbAdicionarClick() {
    Dados->Adicionar();
    edtCodigo->setEnabled(true);
    edtCodigo->setFocus();
    estado();
}

void TfrmCadNCM::spbEditarClick() {
    Dados->Editar();
    estado();
}

void TfrmCadNCM::spbCancelarClick() {
    Dados->Cancelar();
    edtCodigo->setEnabled(false);
    estado();
}

void TfrmCadNCM::spbSalvarClick() {
    const QString falta = Dados->Faltando();
    if (!falta.isEmpty()) {
        ApplicationMessageBox(falta, kTituloNCM, MB_ICONWARNING);
        pgcCadastro->setCurrentWidget(tbsDados);
        edtCodigo->setFocus();
        return;
    }
    if (talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->Salvar(); }))
        edtCodigo->setEnabled(false);
    estado();
}

void TfrmCadNCM::spbExcluirClick() {
    if (Dados->Registro().IsEmpty())
        return;
    if (!talvex::fiscal::ConfirmaExclusao())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->Excluir(); });
    estado();
}

void TfrmCadNCM::spbAdicionarCBenefClick() {
    Dados->AdicionarBeneficio(Dados->Operador());
    edtUF->setFocus();
    estado();
}

void TfrmCadNCM::spbSalvarCBenefClick() {
    const QString falta = Dados->BeneficioFaltando();
    if (!falta.isEmpty()) {
        const bool uf = falta == QLatin1String("UF");
        const bool cst = falta == QLatin1String("CST");
        ApplicationMessageBox(uf    ? QStringLiteral("Informe a UF")
                              : cst ? QStringLiteral("Informe o CST")
                                    : QStringLiteral("Informe o Código do Benefício"),
                              kTituloNCM, MB_ICONWARNING);
        (uf ? edtUF : cst ? edtCST : edtCBenef)->setFocus();
        return;
    }
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { Dados->SalvarBeneficio(); });
    estado();
}

void TfrmCadNCM::spbExcluirCBenefClick() {
    if (!Dados->Beneficios().Active() || Dados->Beneficios().IsEmpty())
        return;
    if (!talvex::fiscal::ConfirmaExclusao())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { Dados->ExcluirBeneficio(); });
    estado();
}
