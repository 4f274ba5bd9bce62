// "CTe": the bill-of-lading entry screen.

#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/grade_escolha.h"
#include "transport/cte_dados.h"
#include "transport/telas_cte.h"
#include "transport/telas_dfe.h"
#include "transport/transport_exceptions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

using namespace tela_dfe;

namespace {

// Builds a captioned box bound to one field. It takes two neighbouring cells: called with column
// 4, the caption goes to 4 and the box to 5, so callers leave the next column free.
TDBComboBox* escolhaCte(QGridLayout* g, int linha, int coluna, const QString& rotulo, TDataSource* fonte,
                        const char* campo, const char* nome, const QStringList& itens) {
    g->addWidget(new QLabel(rotulo), linha, coluna);
    auto* c = new TDBComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    // The box as wide as a short choice, so that the page fits beside the main window's menu; the open list
    // shows the long ones whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    // The open list is as wide as its longest entry plus two average characters. If the longest
    // measures 200 pixels and an average character 7, the list gets at least 214.
    int largura = 0;
    for (const QString& item : itens)
        largura = qMax(largura, c->fontMetrics().horizontalAdvance(item));
    c->view()->setMinimumWidth(largura + 2 * c->fontMetrics().averageCharWidth());
    c->SetDataSource(fonte);
    c->SetDataField(QString::fromLatin1(campo));
    g->addWidget(c, linha, coluna + 1);
    return c;
}

// The list is built on the first call and lives until the program ends, so returning a reference
// is valid. The same holds for tiposServico and tiposTomador below.
const QStringList& tiposCTe() {
    static const QStringList t{QStringLiteral("NORMAL"), QStringLiteral("COMPLEMENTO DE VALORES"),
                               QStringLiteral("ANULAÇÃO"), QStringLiteral("SUBSTITUTO")};
    return t;
}
const QStringList& tiposServico() {
    static const QStringList t{QStringLiteral("NORMAL"), QStringLiteral("SUBCONTRATAÇÃO"),
                               QStringLiteral("REDESPACHO"), QStringLiteral("REDESPACHO INTERMEDIÁRIO"),
                               QStringLiteral("SERVIÇO VINCULADO A MULTIMODAL")};
    return t;
}
const QStringList& tiposTomador() {
    static const QStringList t{QStringLiteral("REMETENTE"), QStringLiteral("EXPEDIDOR"),
                               QStringLiteral("RECEBEDOR"), QStringLiteral("DESTINATÁRIO"),
                               QStringLiteral("OUTROS")};
    return t;
}

} // namespace

// Builds the screen in a fixed order: check the context, create the data object, give it its
// warning callback, then build the pages. The page builders read m_dados for their data sources,
// so montar cannot come earlier.
TfrmEmissaoCTe::TfrmEmissaoCTe(QWidget* parent)
    : TelaEntradaDFe("frmEmissaoCTe", QStringLiteral("CTe"), parent) {
    // Connection, company and settings are dereferenced just below, so the check has to come
    // first. The exception leaves no half-built screen behind: construction fails and the caller
    // gets the message.
    if (!m_ctx.Conexao || !m_ctx.Empresa || !m_ctx.Ini)
        throw ERUVeException(QStringLiteral("Abra uma empresa antes de emitir CTe."));
    m_dados =
        std::make_unique<CteDados>(*m_ctx.Conexao, *m_ctx.Empresa, *m_ctx.Ini, m_ctx.CNPJ, m_ctx.Usuario);
    // The data object reports missing header items through this callback and so needs no dialog
    // code of its own. The items are joined by carriage returns: "A" and "B" arrive as "A", a
    // break, then "B" in one message box.
    m_dados->AvisoCabecalho = [](const QStringList& faltam) {
        ApplicationMessageBox(faltam.join(QLatin1Char('\r')), QStringLiteral("Atenção"),
                              MB_OK | MB_ICONWARNING);
    };
    // The two lambdas fill the entry and search pages. From the result only the Documento button
    // is kept, as btnCTe.
    btnCTe =
        montar(
            *m_dados, 1, [this](QWidget* p) { montarCadastro(p); }, [this](QWidget* p) { montarConsulta(p); },
            QStringLiteral("Conhecimento de Transporte Eletrônico - &CTe"), "btnCTe")
            .Documento;
}

TfrmEmissaoCTe::~TfrmEmissaoCTe() = default;

// Lays out the header from top to bottom, each control bound to the header source h, and ends by
// building the detail tabs. The grids use pairs of columns, caption then control, so a moved field
// needs both cells.
void TfrmEmissaoCTe::montarCadastro(QWidget* pagina) {
    TDataSource* h = m_dados->DSCabecalho;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* rapida = new QHBoxLayout;
    v->addLayout(rapida);
    // A number opens its last CT-e; none found leaves the current one.
    montarConsultaRapida(
        rapida, QStringLiteral("Consulta Rápida - Cód. CTe:"), QStringLiteral("Nº CTe:"),
        [this](int valor, bool porNumero) {
            // A typed number is first turned into a code; a typed code is used as it is. The test
            // for a positive code short-circuits, so a result of 0 returns false without calling
            // LocalizarPorCodigo.
            const int codigo = porNumero ? m_dados->CodigoPorNumero(valor) : valor;
            return codigo > 0 && m_dados->LocalizarPorCodigo(codigo);
        },
        false);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    v->addLayout(g);
    edtCodCTe = CampoRotulado(g, 0, 0, QStringLiteral("Cód. CTe:"), h, "CODCTE", "edtCodCTe", true);
    edtNumCTe = CampoRotulado(g, 0, 2, QStringLiteral("Nº CTe:"), h, "N_CTE", "edtNumCTe");
    edtData = CampoRotulado(g, 0, 4, QStringLiteral("Data/Hora Emissão:"), h, "DATA", "edtData");
    edtDataPrev =
        CampoRotulado(g, 0, 6, QStringLiteral("Data Prevista Entrega:"), h, "DATA_PREV", "edtDataPrev");
    g->addWidget(new QLabel(QStringLiteral("Natureza da Operação:")), 1, 0);
    // Placed in the grid by hand because it spans columns 1 to 3; the CT-e type caption starts at
    // column 4.
    cbxCFOP =
        talvex::ui::tela::lista(nullptr, h, "NUMCFOP", m_dados->DSCFOP, "NUMCFOP", "DESCRICAO", "cbxCFOP");
    g->addWidget(cbxCFOP, 1, 1, 1, 3);
    cbxTipoCTe = escolhaCte(g, 1, 4, QStringLiteral("Tipo CTe: "), h, "TIPO_CTE", "cbxTipoCTe", tiposCTe());
    cbxTipoServ =
        escolhaCte(g, 1, 6, QStringLiteral("Tipo Serviço: "), h, "TIPO_SERV", "cbxTipoServ", tiposServico());
    // Puts a city list on row 2. The three cities share one lookup source and differ in the header
    // field that stores CODCIDADE. The list shows the state beside the name, which tells apart
    // cities of the same name.
    const auto cidade = [&](int coluna, const QString& rotulo, const char* campo, const char* nome) {
        g->addWidget(new QLabel(rotulo), 2, coluna);
        auto* c =
            talvex::ui::tela::lista(nullptr, h, campo, m_dados->DSCidades, "CODCIDADE", "DESCRICAO;UF", nome);
        g->addWidget(c, 2, coluna + 1);
        return c;
    };
    cbxCidadeEnv = cidade(0, QStringLiteral("Cidade de Emissão:"), "C_MUN_ENV", "cbxCidadeEnv");
    cbxCidadeIni = cidade(2, QStringLiteral("Cidade de Início:"), "C_MUN_INI", "cbxCidadeIni");
    cbxCidadeFim = cidade(4, QStringLiteral("Cidade de Término:"), "C_MUN_FIM", "cbxCidadeFim");
    cbxForPag = escolhaCte(g, 2, 6, QStringLiteral("Forma Pagamento: "), h, "FORPAG", "cbxForPag",
                           {QStringLiteral("PAGO"), QStringLiteral("A PAGAR"), QStringLiteral("OUTROS")});

    auto* partes = new QGroupBox(QStringLiteral("Participantes"));
    auto* gp = new QGridLayout(partes);
    gp->setVerticalSpacing(2);
    // Each party: "Cód. Cliente:" and its code, then its company-name list under the party's caption.
    const auto parte = [&](int linha, int coluna, const QString& rotulo, const char* campo,
                           const char* codigo, const char* nome, TDBEdit*& edt, TDBLookupComboBox*& cbx) {
        // The code box and the name list are bound to the same header field, so the customer can
        // be given by code or by name. Both pointers are passed by reference, which is how the
        // members get set.
        edt = CampoRotulado(gp, linha, coluna, QStringLiteral("Cód. Cliente:"), h, campo, codigo);
        edt->setMaximumWidth(70);
        gp->addWidget(new QLabel(rotulo), linha, coluna + 2);
        cbx = talvex::ui::tela::lista(nullptr, h, campo, m_dados->DSClientes, "CODCLI", "RAZAOSOC", nome);
        gp->addWidget(cbx, linha, coluna + 3);
    };
    // Each party takes four columns: one started at 0 fills 0 to 3, and one started at 4 fills 4
    // to 7. Five parties leave the right half of the third row free for the payer type.
    parte(0, 0, QStringLiteral("Razão Social do Remetente:"), "CODCLI_REMETENTE", "edtCodRemetente",
          "cbxRemetente", edtCodRemetente, cbxRemetente);
    parte(0, 4, QStringLiteral("Razão Social do Destinatário:"), "CODCLI_DEST", "edtCodDest", "cbxDest",
          edtCodDest, cbxDest);
    parte(1, 0, QStringLiteral("Razão Social do Expedidor da Carga:"), "CODCLI_EXPEDIDOR", "edtCodExpedidor",
          "cbxExpedidor", edtCodExpedidor, cbxExpedidor);
    parte(1, 4, QStringLiteral("Razão Social do Recebedor da Carga:"), "CODCLI_RECEBEDOR", "edtCodRecebedor",
          "cbxRecebedor", edtCodRecebedor, cbxRecebedor);
    parte(2, 0, QStringLiteral("Razão Social do Tomador:"), "CODCLI_TOMADOR", "edtCodTomador", "cbxTomador",
          edtCodTomador, cbxTomador);
    gp->addWidget(new QLabel(QStringLiteral("Tomador: ")), 2, 4);
    // TOMADOR holds the role of the payer, such as sender or recipient, while CODCLI_TOMADOR holds
    // a customer code. They are separate fields, each with its own control. The box is built here
    // and not with escolhaCte because it spans columns 5 to 7.
    cbxTomadorTipo = new TDBComboBox;
    cbxTomadorTipo->setObjectName(QStringLiteral("cbxTomadorTipo"));
    cbxTomadorTipo->addItems(tiposTomador());
    cbxTomadorTipo->SetDataSource(h);
    cbxTomadorTipo->SetDataField(QStringLiteral("TOMADOR"));
    gp->addWidget(cbxTomadorTipo, 2, 5, 1, 3);
    // Columns 3 and 7 hold the company-name lists, so spare width goes to them and the code boxes
    // stay narrow.
    gp->setColumnStretch(3, 1);
    gp->setColumnStretch(7, 1);
    v->addWidget(partes);

    auto* g2 = new QGridLayout;
    g2->setVerticalSpacing(2);
    v->addLayout(g2);
    edtProduto = CampoRotulado(g2, 0, 0, QStringLiteral("Produto Predominante:"), h, "PRODUTO_PREDOMINANTE",
                               "edtProduto");
    edtValorCarga =
        CampoRotulado(g2, 0, 2, QStringLiteral("Total Mercadorias:"), h, "V_CARGA", "edtValorCarga");
    edtPeso = CampoRotulado(g2, 0, 4, QStringLiteral("Peso Bruto:"), h, "Q_CARGA", "edtPeso");
    edtVolumes =
        CampoRotulado(g2, 0, 6, QStringLiteral("Qtde Volumes:"), h, "QTDE_VOLUME_CARGA", "edtVolumes");
    edtFatorPeso =
        CampoRotulado(g2, 1, 0, QStringLiteral("Fator Peso:"), h, "FATOR_FRETE_PESO", "edtFatorPeso");
    edtFatorAdeme =
        CampoRotulado(g2, 1, 2, QStringLiteral("Fator Ademe:"), h, "FATOR_ADEME", "edtFatorAdeme");
    edtTotal = CampoRotulado(g2, 1, 4, QStringLiteral("Total do Serviço:"), h, "V_TOTAL", "edtTotal", true);
    edtReceber = CampoRotulado(g2, 1, 6, QStringLiteral("Valor a Receber:"), h, "V_RECEBER", "edtReceber");
    // The authority's last answer, read-only.
    auto* status = new QGroupBox(QStringLiteral("Status CTe"));
    auto* gs = new QGridLayout(status);
    gs->setContentsMargins(4, 2, 4, 2);
    edtStatusEnv =
        CampoRotulado(gs, 0, 0, QStringLiteral("Envio:"), h, "STATUS_CTE_ENV", "edtStatusEnv", true);
    edtStatusRet =
        CampoRotulado(gs, 0, 2, QStringLiteral("Retorno:"), h, "STATUS_CTE_RET", "edtStatusRet", true);
    edtProtocolo = CampoRotulado(gs, 0, 4, QStringLiteral("Nº Protocolo de Autorização::"), h, "N_PROT_CTE",
                                 "edtProtocolo", true);
    // The status box covers columns 0 to 5 of row 2, which leaves 6 and 7 for the referenced CT-e.
    g2->addWidget(status, 2, 0, 1, 6);
    edtRefCTe = CampoRotulado(g2, 2, 6, QStringLiteral("CTe Referenciado:"), h, "REF_CTE", "edtRefCTe");
    edtChave = CampoRotulado(g2, 3, 0, QStringLiteral("Chave CTe:"), h, "CHAVE_CTE", "edtChave", true);
    // CampoRotulado places the edit in a single cell, too narrow for a 44-digit access key.
    // removeWidget detaches it from the grid without deleting it, and it is then put back across
    // columns 1 to 3.
    g2->removeWidget(edtChave);
    g2->addWidget(edtChave, 3, 1, 1, 3);

    pcDetalhes = new QTabWidget;
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    // The stretch of 1 gives the tabs the height left over by the header. pcDetalhes must exist
    // before montarDetalhes runs, since that method adds its pages to it.
    v->addWidget(pcDetalhes, 1);
    montarDetalhes();
}

// Adds the tabs in the order they are shown. Tabs made of one grid and its buttons come from
// AbaDeGrade; those that mix bound fields with grids are laid out by hand.
void TfrmEmissaoCTe::montarDetalhes() {
    TDataSource* h = m_dados->DSCabecalho;
    grdDocumentos =
        AbaDeGrade(pcDetalhes, QStringLiteral("Informações NFe/CTe"), m_dados->DSDocumentos, "grdDocumentos",
                   {{QStringLiteral("N_NFE"), QStringLiteral("Número"), 10},
                    {QStringLiteral("CHAVE_NFE"), QStringLiteral("Chave"), 46},
                    {QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Total"), 12},
                    {QStringLiteral("QTDE_VOLUMES"), QStringLiteral("Volumes"), 8},
                    {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 12}},
                   true, this,
                   {{&btnAdicionarSaidas, "btnAdicionarSaidas", QStringLiteral("Adicionar NFe de Saídas"),
                     [this] { AdicionarSaidas(); }},
                    {&btnExcluirSaidas, "btnExcluirSaidas", QStringLiteral("Excluir NFe de Saídas"),
                     [this] { ExcluirDocumento(); }},
                    {&btnImportarXML, "btnImportarXML", QStringLiteral("Importar XML - NFe/CTe..."),
                     [this] { ImportarXML(); }}});
    // Adding takes two steps: Incluir opens a row in the grid for typing and Gravar posts it. The
    // quantities tab works the same way.
    grdComponentes =
        AbaDeGrade(pcDetalhes, QStringLiteral("Componentes Valor"), m_dados->DSComponentes, "grdComponentes",
                   {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 20},
                    {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12}},
                   false, this,
                   {{&btnIncluirComponente, "btnIncluirComponente", QStringLiteral("Incluir Componente"),
                     [this] { IncluirComponente(); }},
                    {&btnGravarComponente, "btnGravarComponente", QStringLiteral("Gravar Componente"),
                     [this] { GravarComponente(); }},
                    {&btnExcluirComponente, "btnExcluirComponente", QStringLiteral("Excluir Componente"),
                     [this] { Mostrando(this, [&] { m_dados->ExcluirComponente(); }); }}});
    grdQuantidades =
        AbaDeGrade(pcDetalhes, QStringLiteral("Quantidades Carga"), m_dados->DSQuantidades, "grdQuantidades",
                   {{QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 12},
                    {QStringLiteral("MEDIDA"), QStringLiteral("Tipo da Medida"), 20},
                    {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 12}},
                   false, this,
                   {{&btnIncluirQuantidade, "btnIncluirQuantidade", QStringLiteral("Incluir Quantidade"),
                     [this] { IncluirQuantidade(); }},
                    {&btnGravarQuantidade, "btnGravarQuantidade", QStringLiteral("Gravar Quantidade"),
                     [this] { GravarQuantidade(); }},
                    {&btnExcluirQuantidade, "btnExcluirQuantidade", QStringLiteral("Excluir Quantidade"),
                     [this] { Mostrando(this, [&] { m_dados->ExcluirQuantidade(); }); }}});

    // Taxes.
    auto* imp = new QWidget;
    pcDetalhes->addTab(imp, QStringLiteral("Impostos"));
    auto* gi = new QGridLayout(imp);
    cbxCST = escolhaCte(gi, 0, 0, QStringLiteral("CST ICMS:"), h, "CST_ICMS", "cbxCST", SituacoesICMS());
    edtAliqICMS = CampoRotulado(gi, 1, 0, QStringLiteral("Alíquota ICMS:"), h, "ALIQ_ICMS", "edtAliqICMS");
    edtBaseICMS =
        CampoRotulado(gi, 1, 2, QStringLiteral("Base de Cáculo ICMS:"), h, "BASE_ICMS", "edtBaseICMS");
    edtValorICMS =
        CampoRotulado(gi, 1, 4, QStringLiteral("Valor ICMS:"), h, "VALOR_ICMS", "edtValorICMS", true);
    edtReducao =
        CampoRotulado(gi, 2, 0, QStringLiteral("% Redução Base:"), h, "ALIQ_REDUCAO_ICMS", "edtReducao");
    edtCredito =
        CampoRotulado(gi, 2, 2, QStringLiteral("Crédito ICMS:"), h, "VALOR_CREDITO_ICMS", "edtCredito");
    gi->addWidget(new QLabel(QStringLiteral("Observações:")), 3, 0);
    // No member keeps this memo: once in the layout it belongs to the page, and it can be found by
    // its object name. Row 3 takes the spare height so that the notes can grow.
    auto* obs = new TDBMemo;
    obs->setObjectName(QStringLiteral("memoObs"));
    obs->SetDataSource(h);
    obs->SetDataField(QStringLiteral("OBS"));
    gi->addWidget(obs, 3, 1, 1, 5);
    gi->setRowStretch(3, 1);

    // Vehicles and driver.
    auto* vei = new QWidget;
    pcDetalhes->addTab(vei, QStringLiteral("Veículos e Condutor"));
    auto* hv = new QHBoxLayout(vei);
    auto* vv = new QVBoxLayout;
    hv->addLayout(vv, 2);
    // This grid shares its tab with the driver fields, in a width ratio of 2 to 1, so it is made
    // with Grade and its buttons are added separately.
    grdVeiculos = Grade(m_dados->DSVeiculosCTe, "grdVeiculos",
                        {{QStringLiteral("CODVEICULO"), QStringLiteral("Cód. Veículo"), 10},
                         {QStringLiteral("PLACA_VEICULO"), QStringLiteral("Placa"), 10}});
    // Rows come from IncluirVeiculo, which sets the vehicle from a chosen plate. Typing in the
    // grid could leave a code and a plate that do not belong together.
    grdVeiculos->SetReadOnly(true);
    vv->addWidget(grdVeiculos, 1);
    auto* bv = new QHBoxLayout;
    vv->addLayout(bv);
    // A plain box with no data source: choosing a plate changes no record. IncluirVeiculo reads
    // its text when the button is pressed.
    cbxPlaca = new QComboBox;
    cbxPlaca->setObjectName(QStringLiteral("cbxPlaca"));
    bv->addWidget(new QLabel(QStringLiteral("Placa:")));
    bv->addWidget(cbxPlaca);
    btnIncluirVeiculo = Botao(bv, QStringLiteral("Incluir Veículo"), "btnIncluirVeiculo");
    btnExcluirVeiculo = Botao(bv, QStringLiteral("Excluir Veículo"), "btnExcluirVeiculo");
    bv->addStretch(1);
    connect(btnIncluirVeiculo, &QPushButton::clicked, this, &TfrmEmissaoCTe::IncluirVeiculo);
    connect(btnExcluirVeiculo, &QPushButton::clicked, this, [this] {
        Mostrando(this, [&] {
            // Outside editing, or with no vehicle rows, the click does nothing, so Delete is not
            // called on an empty set.
            if (Editando() && !m_dados->VeiculosCTe().IsEmpty())
                m_dados->VeiculosCTe().Delete();
        });
    });
    auto* gc = new QGridLayout;
    hv->addLayout(gc, 1);
    // The driver's code and name list share the field CODCONDUTOR, so they are two ways to set one
    // value.
    edtCodCondutor =
        CampoRotulado(gc, 0, 0, QStringLiteral("Cód. Cond.:"), h, "CODCONDUTOR", "edtCodCondutor");
    gc->addWidget(new QLabel(QStringLiteral("Nome do Condutor:")), 1, 0);
    cbxCondutor = talvex::ui::tela::lista(nullptr, h, "CODCONDUTOR", m_dados->DSCondutores, "CODCONDUTOR",
                                          "NOME", "cbxCondutor");
    gc->addWidget(cbxCondutor, 1, 1);
    gc->setRowStretch(2, 1);
    // Fills the plate box, so it has to come after cbxPlaca is created.
    recarregarPlacas();

    // Other documents.
    grdDemaisDoc = AbaDeGrade(
        pcDetalhes, QStringLiteral("Demais Documentos"), m_dados->DSDemaisDoc, "grdDemaisDoc",
        {{QStringLiteral("TIPO_DOC"), QStringLiteral("Tipo Documento"), 24},
         {QStringLiteral("DESC_OUTROS"), QStringLiteral("Descrição Documento"), 20},
         {QStringLiteral("NUMERO_DOC"), QStringLiteral("Número"), 12},
         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"), 10},
         {QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 12},
         {QStringLiteral("DATA_PREVISTA"), QStringLiteral("Data Prevista"), 10}},
        false, this,
        {{&btnIncluirDemaisDoc, "btnIncluirDemaisDoc", QStringLiteral("Incluir Documento"),
          [this] { IncluirDemaisDoc(); }},
         {&btnExcluirDemaisDoc, "btnExcluirDemaisDoc", QStringLiteral("Excluir Documento"), [this] {
              // Follows the same rule as the vehicle deletion: a row goes only while the CT-e is
              // being edited and a row exists.
              Mostrando(this, [&] {
                  if (Editando() && !m_dados->DemaisDoc().IsEmpty())
                      m_dados->DemaisDoc().Delete();
              });
          }}});

    // Billing.
    auto* fin = new QWidget;
    pcDetalhes->addTab(fin, QStringLiteral("Financeiro"));
    auto* hf = new QHBoxLayout(fin);
    auto* gf = new QGridLayout;
    hf->addLayout(gf, 1);
    gf->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:")), 0, 0);
    // The list stores the payment-form code in the header and shows its description; the
    // department list below does the same with CODDEPTO.
    cbxFormaPagto = talvex::ui::tela::lista(nullptr, h, "CODFORMAPAGTO", m_dados->DSFormasPagto,
                                            "CODFORMAPAGTO", "DESCFORMAPAGTO", "cbxFormaPagto");
    gf->addWidget(cbxFormaPagto, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Departamento:")), 1, 0);
    cbxDepto = talvex::ui::tela::lista(nullptr, h, "CODDEPTO", m_dados->DSDepartamentos, "CODDEPTO",
                                       "DESCRICAO", "cbxDepto");
    gf->addWidget(cbxDepto, 1, 1);
    edtDiaVcto = CampoRotulado(gf, 2, 0, QStringLiteral("Dia Vcto:"), h, "DIAVCTO", "edtDiaVcto");
    btnCalcularParcelas = new QPushButton(QStringLiteral("Calcular Parcelas"));
    btnCalcularParcelas->setObjectName(QStringLiteral("btnCalcularParcelas"));
    gf->addWidget(btnCalcularParcelas, 3, 1);
    gf->setRowStretch(4, 1);
    connect(btnCalcularParcelas, &QPushButton::clicked, this, &TfrmEmissaoCTe::CalcularParcelas);
    // Shows the instalments next to the payment form, department and due day. The button beside it
    // calls CalcularParcelas, which works on m_dados, the owner of this grid's source.
    grdParcelas = Grade(m_dados->DSParcelas, "grdParcelas",
                        {{QStringLiteral("PARCELA"), QStringLiteral("Parc."), 6},
                         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
                         {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagto"), 12},
                         {QStringLiteral("PAGTOEFETIVADO"), QStringLiteral("PG"), 4},
                         {QStringLiteral("DATAPAGTO"), QStringLiteral("Data Pagto"), 12},
                         {QStringLiteral("VALORPAGO"), QStringLiteral("Valor Pago"), 12},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Recebimento"), 30}});
    hf->addWidget(grdParcelas, 2);
}

// Supplies just the filter caption and the columns. Each entry is a field name, a heading and a
// width, so a field named here must exist in the search result.
void TfrmEmissaoCTe::montarConsulta(QWidget* pagina) {
    montarFiltrosELista(pagina, QStringLiteral("Nº CTe ou NFe:"),
                        {{QStringLiteral("CODCTE"), QStringLiteral("Cód. CTe"), 10},
                         {QStringLiteral("N_CTE"), QStringLiteral("Nº CTe"), 10},
                         {QStringLiteral("DATA"), QStringLiteral("Data Emissão"), 18},
                         {QStringLiteral("V_TOTAL"), QStringLiteral("Valor Total"), 12},
                         {QStringLiteral("STATUS_CTE_ENV"), QStringLiteral("Status"), 40},
                         {QStringLiteral("N_PROT_CTE"), QStringLiteral("Nº Protocolo"), 18}});
}

// The pointers are set by montarDetalhes, so calling this before the pages are built would return
// unset ones. A new button that changes detail rows has to be added here to be treated with the
// others. The three buttons of the documents tab are not in the list.
QList<QWidget*> TfrmEmissaoCTe::botoesDeEdicao() const {
    return {btnIncluirComponente, btnGravarComponente,  btnExcluirComponente, btnIncluirQuantidade,
            btnGravarQuantidade,  btnExcluirQuantidade, btnIncluirVeiculo,    btnExcluirVeiculo,
            btnIncluirDemaisDoc,  btnExcluirDemaisDoc,  btnCalcularParcelas};
}

// The work goes through Mostrando, whose result tells whether it succeeded; the result is ignored
// here because nothing follows the deletion.
void TfrmEmissaoCTe::ExcluirDocumento() {
    Mostrando(this, [&] { m_dados->ExcluirDocumento(); });
}

// PrepararDetalhe comes before Append because the header has to be ready to receive detail rows.
// The new row stays unposted until GravarComponente, and focus moves to the grid only on success,
// so that the user can type at once.
void TfrmEmissaoCTe::IncluirComponente() {
    if (Mostrando(this, [&] {
            m_dados->PrepararDetalhe();
            m_dados->Componentes().Append();
        }))
        grdComponentes->setFocus();
}

void TfrmEmissaoCTe::GravarComponente() {
    Mostrando(this, [&] { m_dados->PostarComponente(); });
}

// Same sequence as IncluirComponente, on the quantities: prepare the header, append, then focus.
// GravarQuantidade posts the row.
void TfrmEmissaoCTe::IncluirQuantidade() {
    if (Mostrando(this, [&] {
            m_dados->PrepararDetalhe();
            m_dados->Quantidades().Append();
        }))
        grdQuantidades->setFocus();
}

void TfrmEmissaoCTe::GravarQuantidade() {
    Mostrando(this, [&] { m_dados->PostarQuantidade(); });
}

// Adds a vehicle in a single click: append, fill from the plate, post. There is no separate save
// step, as there is for components and quantities. A blank plate ends the method before the header
// or the rows are touched.
void TfrmEmissaoCTe::IncluirVeiculo() {
    const QString placa = cbxPlaca->currentText().trimmed();
    if (placa.isEmpty())
        return;
    Mostrando(this, [&] {
        // Stays outside the try block: if it throws, no row has been appended and there is nothing
        // to cancel.
        m_dados->PrepararDetalhe();
        TDBQuery& v = m_dados->VeiculosCTe();
        v.Append();
        try {
            m_dados->DefinirVeiculo(placa);
            v.Post();
        } catch (...) {
            // A failure in DefinirVeiculo or Post discards the appended row, which would otherwise
            // stay half filled in the set. The exception is thrown again so that Mostrando still
            // learns of it.
            v.Cancel();
            throw;
        }
    });
}

// The new row starts with the first document type already chosen. value(0) gives an empty string
// if the list has no entries, where indexing would go out of range.
void TfrmEmissaoCTe::IncluirDemaisDoc() {
    if (Mostrando(this, [&] {
            m_dados->PrepararDetalhe();
            m_dados->DemaisDoc().Append();
            m_dados->DemaisDoc()
                .FieldByName(QStringLiteral("TIPO_DOC"))
                .SetAsString(TiposDemaisDoc().value(0));
        }))
        grdDemaisDoc->setFocus();
}

// The calculation may need a confirmation and asks for it through the callback. Only Yes returns
// true; No, or closing the question, returns false.
void TfrmEmissaoCTe::CalcularParcelas() {
    Mostrando(this, [&] {
        m_dados->CalcularParcelas([](const QString& pergunta) {
            return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes;
        });
    });
}

QString TfrmEmissaoCTe::pastaImportacao() const {
    return m_dados->PastaImportacao();
}

// The header is prepared first, and if that fails the method stops before the sales screen opens.
// AbrirMesaVendas is a hook that may be unset; then the click just prepares the header and focuses
// the grid.
void TfrmEmissaoCTe::AdicionarSaidas() {
    if (!Mostrando(this, [&] { m_dados->PrepararDetalhe(); }))
        return;
    grdDocumentos->setFocus();
    if (AbrirMesaVendas)
        AbrirMesaVendas(*this);
}

// This screen is passed twice: as the source of data and context, and as the Qt parent. exec
// blocks until the dialog closes, so the references the dialog takes from here stay valid
// throughout. Being a local object, it is destroyed on return and detaches itself from its parent.
void TfrmEmissaoCTe::abrirDialogo() {
    TfrmCTe dialogo(*this, this);
    dialogo.exec();
}

// Clearing first keeps a second call from listing the plates twice. If the vehicle query is not
// open, the box stays empty and IncluirVeiculo then returns at its blank-plate test. With three
// vehicles, rows 0 to 2 give three entries in query order.
void TfrmEmissaoCTe::recarregarPlacas() {
    cbxPlaca->clear();
    TDBQuery& v = m_dados->Veiculos();
    if (!v.Active())
        return;
    for (int i = 0; i < v.RecordCount(); ++i)
        cbxPlaca->addItem(v.ValueAt(i, QStringLiteral("PLACA")).toString());
}

} // namespace talvex::transport
