#include "fiscaltables/frm_param_nf.h"

#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/estados.h"
#include "fiscaltables/parametros_nf.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::fiscal::CampoNumero;
using talvex::fiscal::CampoTexto;

namespace {

QWidget* paramPasta(TDataSource* ds, const QString& campo, const QString& nome, QToolButton*& botao) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = new TDBEdit;
    e->setObjectName(nome);
    e->SetDataSource(ds);
    e->SetDataField(campo);
    h->addWidget(e);
    botao = new QToolButton;
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QStringLiteral("Procurar Pasta de Imagem"));
    h->addWidget(botao);
    return w;
}

} // namespace

TfrmParamNF::TfrmParamNF(const talvex::fiscal::ConsultasFiscais& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::fiscal::ParametrosNF>(c)) {
    setObjectName(QStringLiteral("frmParamNF"));
    setWindowTitle(QStringLiteral("Parâmetros de Configuração"));
    auto* raiz = new QVBoxLayout(this);
    auto* bts = new QHBoxLayout;
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"));
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnAlterar->setToolTip(QStringLiteral("Alterar cadastro"));
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"));
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSalvar->setToolTip(QStringLiteral("Salvar cadastro"));
    bts->addWidget(btnAlterar);
    bts->addWidget(btnSalvar);
    bts->addStretch();
    raiz->addLayout(bts);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1);
    TDataSource* p = Dados->DSParametros.get();

    PageControl1->addTab(paginaFinanceiro(p), QStringLiteral("Financeiro"));
    PageControl1->addTab(paginaFiscal(p), QStringLiteral("Fiscal"));
    PageControl1->addTab(paginaCadastros(p), QStringLiteral("Cadastros"));
    PageControl1->addTab(paginaServicos(p), QStringLiteral("Serviços"));
    auto* api = new QWidget;
    TDBEdit* url = paginaAPI(api, p);
    PageControl1->addTab(api, QStringLiteral("API"));

    connect(btnAlterar, &QPushButton::clicked, this, &TfrmParamNF::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParamNF::btnSalvarClick);
    connect(btnPastaProdutos, &QToolButton::clicked, this,
            [this] { ProcurarPasta(QStringLiteral("CAM_IMG_PROD")); });
    connect(btnPastaVeiculos, &QToolButton::clicked, this,
            [this] { ProcurarPasta(QStringLiteral("CAM_IMG_VEIC")); });

    Dados->Abrir();
    // The address receives the API password: only who may change it (an administrator) edits it.
    if (!Dados->PodeAlterarURLAPI()) {
        url->Binding().SetReadOnly(true);
        url->setToolTip(QStringLiteral("Somente o administrador altera o endereço da API."));
    }
    edtSenhaAPI->setText(Dados->SenhaAPI());
    edtSenhaAPI->setReadOnly(true);
    botoes();
}

// The financial page: labour value, opening cash flow, slips' charges and the remittance sequences.
QWidget* TfrmParamNF::paginaFinanceiro(TDataSource* p) {
    auto* fin = new QWidget;
    auto* vf = new QVBoxLayout(fin);
    auto* gProd = new QGroupBox(QStringLiteral("Produtos/Serviços"));
    CampoNumero(new QFormLayout(gProd), QStringLiteral("Valor M.O.:"), p, QStringLiteral("VALOR_MO"),
                QStringLiteral("edtValorMO"));
    vf->addWidget(gProd);
    auto* gFluxo = new QGroupBox(QStringLiteral("Fluxo de Caixa Inicial"));
    auto* ff = new QFormLayout(gFluxo);
    auto* data = new TDBDateEdit;
    data->setObjectName(QStringLiteral("edtDataInicial"));
    data->SetDataSource(p);
    data->SetDataField(QStringLiteral("DATA_INICIAL"));
    ff->addRow(QStringLiteral("Data Inicial:"), data);
    CampoNumero(ff, QStringLiteral("Saldo Inicial:"), p, QStringLiteral("SALDO_INICIAL"),
                QStringLiteral("edtSaldoInicial"));
    vf->addWidget(gFluxo);
    auto* gBol = new QGroupBox(QStringLiteral("Recebimentos - Boletos"));
    auto* fb = new QFormLayout(gBol);
    CampoNumero(fb, QStringLiteral("Mora ao dia:"), p, QStringLiteral("MORA_DIA"),
                QStringLiteral("edtMoraDia"));
    CampoNumero(fb, QStringLiteral("Multa após vcto:"), p, QStringLiteral("MULTA_VCTO"),
                QStringLiteral("edtMulta"));
    auto* juros = new TDBComboBox;
    juros->setObjectName(QStringLiteral("cbxTipoJuros"));
    juros->addItems({QStringLiteral("PERCENTUAL"), QStringLiteral("VALOR")});
    juros->SetDataSource(p);
    juros->SetDataField(QStringLiteral("TIPO_JUROS"));
    fb->addRow(QStringLiteral("Cobrança de juros por:"), juros);
    auto* dias = CampoNumero(fb, QStringLiteral("Qtde Dias Protesto:"), p, QStringLiteral("DIAS_PROTESTO"),
                             QStringLiteral("edtDiasProtesto"));
    dias->DisplayFormat.clear();
    dias->Decimals = 0;
    vf->addWidget(gBol);
    auto* gCob = new QGroupBox(QStringLiteral("Cobrança Bancária"));
    auto* vc = new QVBoxLayout(gCob);
    vc->addWidget(new QLabel(QStringLiteral("Sequência Arquivo Remessa:")));
    dbgRemessa = new TDBGrid;
    dbgRemessa->setObjectName(QStringLiteral("dbgRemessa"));
    dbgRemessa->SetDataSource(Dados->DSRemessas.get());
    dbgRemessa->Model()->SetColumns({{QStringLiteral("N_SEQ_ARQUIVO_REMESSA"), QStringLiteral("Nº Seq.")},
                                     {QStringLiteral("N_BANCO"), QStringLiteral("Nº Banco")},
                                     {QStringLiteral("N_CONTA"), QStringLiteral("Nº Conta")}});
    vc->addWidget(dbgRemessa);
    vf->addWidget(gCob);
    return fin;
}

// The fiscal page: poverty-fund rates by state, the destination share, the invoice rates and who may
// download the XML.
QWidget* TfrmParamNF::paginaFiscal(TDataSource* p) {
    auto* fis = new QWidget;
    auto* vs = new QVBoxLayout(fis);
    auto* gFcp = new QGroupBox(QStringLiteral("% Fundo de Combate a Pobreza"));
    auto* grade = new QGridLayout(gFcp);
    int n = 0;
    for (const QString& uf : talvex::fiscal::Estados()) {
        if (uf == QLatin1String("SP"))
            continue;
        auto* e = new TDBNumericEdit;
        e->setObjectName(QStringLiteral("edtP_FCP_") + uf);
        e->DisplayFormat = QStringLiteral("0.00");
        e->SetDataSource(p);
        e->SetDataField(QStringLiteral("P_FCP_") + uf);
        grade->addWidget(new QLabel(uf + QLatin1Char(':')), n / 6, (n % 6) * 2);
        grade->addWidget(e, n / 6, (n % 6) * 2 + 1);
        ++n;
    }
    vs->addWidget(gFcp);
    auto* gPart = new QGroupBox(QStringLiteral("Alíquota ICMS Partilha UF Destino"));
    CampoNumero(new QFormLayout(gPart), QStringLiteral("% ICMS UF Destino:"), p,
                QStringLiteral("P_ICMS_INTER_PART"), QStringLiteral("edtICMSInterPart"));
    vs->addWidget(gPart);
    auto* gNF = new QGroupBox(QStringLiteral("Nota Fiscal"));
    auto* fn = new QFormLayout(gNF);
    CampoNumero(fn, QStringLiteral("% Crédito ICMS:"), p, QStringLiteral("ALIQ_CRED_ICMS"),
                QStringLiteral("edtAliqCredICMS"));
    CampoNumero(fn, QStringLiteral("% Imposto NF:"), p, QStringLiteral("PERCENT_NF"),
                QStringLiteral("edtPercentNF"));
    vs->addWidget(gNF);
    auto* gAut = new QGroupBox(QStringLiteral("CNPJ/CPF - Autorização XML"));
    auto* va = new QVBoxLayout(gAut);
    dbgAutXML = new TDBGrid;
    dbgAutXML->setObjectName(QStringLiteral("dbgAutXML"));
    dbgAutXML->SetDataSource(Dados->DSAutXML.get());
    dbgAutXML->Model()->SetColumns({{QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ/CPF")}});
    dbgAutXML->installEventFilter(this);
    va->addWidget(dbgAutXML);
    vs->addWidget(gAut);
    return fis;
}

// The registers page: picture folders and the sale price percentages.
QWidget* TfrmParamNF::paginaCadastros(TDataSource* p) {
    auto* cad = new QWidget;
    auto* vk = new QVBoxLayout(cad);
    auto* gImg = new QGroupBox(QStringLiteral("Produtos - Caminho Imagens"));
    new QFormLayout(gImg);
    static_cast<QFormLayout*>(gImg->layout())
        ->addRow(
            QStringLiteral("Caminho - Utilizar pasta de rede compartilhada:"),
            paramPasta(p, QStringLiteral("CAM_IMG_PROD"), QStringLiteral("edtCamImgProd"), btnPastaProdutos));
    vk->addWidget(gImg);
    auto* gPerc = new QGroupBox(QStringLiteral("Percentuais sobre Valores de Venda"));
    auto* fp = new QFormLayout(gPerc);
    CampoNumero(fp, QStringLiteral("Percent. Venda 2:"), p, QStringLiteral("PERCENT_VENDA2"),
                QStringLiteral("edtPercentVenda2"));
    CampoNumero(fp, QStringLiteral("Percent. Venda 3:"), p, QStringLiteral("PERCENT_VENDA3"),
                QStringLiteral("edtPercentVenda3"));
    vk->addWidget(gPerc);
    auto* gVei = new QGroupBox(QStringLiteral("Veículos - Caminho Imagens"));
    new QFormLayout(gVei);
    static_cast<QFormLayout*>(gVei->layout())
        ->addRow(
            QStringLiteral("Caminho - Utilizar pasta de rede compartilhada:"),
            paramPasta(p, QStringLiteral("CAM_IMG_VEIC"), QStringLiteral("edtCamImgVeic"), btnPastaVeiculos));
    vk->addWidget(gVei);
    vk->addStretch();
    return cad;
}

// The services page: the request text a new service order starts with.
QWidget* TfrmParamNF::paginaServicos(TDataSource* p) {
    auto* serv = new QWidget;
    auto* vv = new QVBoxLayout(serv);
    vv->addWidget(new QLabel(QStringLiteral("Solicitação (preenchimento automático):")));
    auto* memo = new TDBMemo;
    memo->setObjectName(QStringLiteral("memOSSolicitacao"));
    memo->SetDataSource(p);
    memo->SetDataField(QStringLiteral("OS_SOLICITACAO"));
    vv->addWidget(memo);
    return serv;
}

// The API page; the address editor is returned, its right to change decided once the data is open.
TDBEdit* TfrmParamNF::paginaAPI(QWidget* api, TDataSource* p) {
    auto* fa = new QFormLayout(api);
    auto* usa = new TDBCheckBox(QStringLiteral("Usa API Noskel"));
    usa->setObjectName(QStringLiteral("dbcAPI_Noskel"));
    usa->SetDataSource(p);
    usa->SetDataField(QStringLiteral("USA_API_NOSKEL"));
    fa->addRow(QString(), usa);
    CampoTexto(fa, QStringLiteral("Nome de Usuário:"), p, QStringLiteral("USUARIO_API_NOSKEL"),
               QStringLiteral("edtUsuarioAPI"));
    // Not bound: the field holds the protected form, the editor the clear one.
    edtSenhaAPI = new QLineEdit;
    edtSenhaAPI->setObjectName(QStringLiteral("edtSenhaAPI"));
    edtSenhaAPI->setEchoMode(QLineEdit::Password);
    fa->addRow(QStringLiteral("Senha:"), edtSenhaAPI);
    TDBEdit* url = CampoTexto(fa, QStringLiteral("URL:"), p, QStringLiteral("URL_API_NOSKEL"),
                              QStringLiteral("edtURLAPI"));
    return url;
}

TfrmParamNF::~TfrmParamNF() {
    Dados->Fechar();
}

void TfrmParamNF::botoes() {
    const bool editando = Dados->Editando();
    btnSalvar->setEnabled(editando);
    btnAlterar->setEnabled(!editando);
    edtSenhaAPI->setReadOnly(!editando);
}

void TfrmParamNF::btnAlterarClick() {
    Dados->Alterar();
    edtSenhaAPI->setText(Dados->SenhaAPI());
    botoes();
}

void TfrmParamNF::btnSalvarClick() {
    talvex::fiscal::Ampulheta ampulheta;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] {
        Dados->SetSenhaAPI(edtSenhaAPI->text());
        Dados->Salvar();
    });
    botoes();
}

void TfrmParamNF::ProcurarPasta(const QString& campo) {
    if (!Dados->Editando())
        return;
    QString arquivo;
    if (!PromptForOpenFile(
            arquivo,
            QStringLiteral("Arquivos IMAGEM (*.jpg)|*.jpg| Arquivos IMAGEM (*.png)|*.png| Todos os "
                           "Arquivos (*.*)|*.*"),
            QCoreApplication::applicationDirPath(), QStringLiteral("jpg"),
            QStringLiteral("Selecione o Arquivo de Imagem.")))
        return;
    Dados->Parametros().FieldByName(campo).SetAsString(talvex::fiscal::ParametrosNF::PastaDoArquivo(arquivo));
}

bool TfrmParamNF::eventFilter(QObject* watched, QEvent* event) {
    // The authorisation grid takes a new row with Insert, or Down on its last row, while editing.
    if (watched == dbgAutXML && event->type() == QEvent::KeyPress && Dados->Editando()) {
        const auto* k = static_cast<QKeyEvent*>(event);
        TDBQuery& a = Dados->AutXML();
        if (k->key() == Qt::Key_Insert ||
            (k->key() == Qt::Key_Down && (a.IsEmpty() || a.RecNo() == a.RecordCount()))) {
            a.Append();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
