// "MDFe": the manifest entry screen.

#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/frm_selecao.h"
#include "registers/grade_escolha.h"
#include "transport/mdfe_dados.h"
#include "transport/telas_dfe.h"
#include "transport/telas_transporte.h"
#include "transport/transport_exceptions.h"

#include <QButtonGroup>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

using namespace tela_dfe;

TfrmEmissaoMDFe::TfrmEmissaoMDFe(QWidget* parent)
    : TelaEntradaDFe("frmEmissaoMDFe", QStringLiteral("MDFe"), parent) {
    if (!m_ctx.Conexao || !m_ctx.Empresa)
        throw ERUVeException(QStringLiteral("Abra uma empresa antes de emitir MDFe."));
    m_dados = std::make_unique<MdfeDados>(*m_ctx.Conexao, *m_ctx.Empresa, m_ctx.Usuario);
    const BarraCadastro b = montar(
        *m_dados, 0, [this](QWidget* p) { montarCadastro(p); }, [this](QWidget* p) { montarConsulta(p); },
        QStringLiteral("Manifesto Eletrônico - &MDFe"), "btnMDFe",
        {{QStringLiteral("&Veículos"), "btnVeiculos"}, {QStringLiteral("C&ondutores"), "btnCondutores"}});
    btnMDFe = b.Documento;
    btnVeiculos = b.Extras.at(0);
    btnCondutores = b.Extras.at(1);
    connect(btnVeiculos, &QPushButton::clicked, this, [this] {
        Tfrmcadveiculo cad(this);
        cad.exec();
        recarregarVeiculos();
    });
    connect(btnCondutores, &QPushButton::clicked, this, [this] {
        Tfrmcadcondutor cad(this);
        cad.exec();
        recarregarCondutores();
    });
}

TfrmEmissaoMDFe::~TfrmEmissaoMDFe() = default;

void TfrmEmissaoMDFe::montarCadastro(QWidget* pagina) {
    TDataSource* h = m_dados->DSCabecalho;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(2, 2, 2, 2);
    auto* rapida = new QGroupBox(QStringLiteral("Consulta Rápida"));
    auto* hr = new QHBoxLayout(rapida);
    v->addWidget(rapida);
    montarConsultaRapida(
        hr, QStringLiteral("Cod. MDFe:"), QStringLiteral("N° MDFe:"),
        [this](int valor, bool porNumero) {
            return porNumero ? m_dados->LocalizarPorNumero(valor) : m_dados->LocalizarPorCodigo(valor);
        },
        true);

    auto* g = new QGridLayout;
    v->addLayout(g);
    edtCodMDFe = CampoRotulado(g, 0, 0, QStringLiteral("Cód. MDFe:"), h, "CODMDFE", "edtCodMDFe", true);
    edtNumMDFe = CampoRotulado(g, 0, 2, QStringLiteral("Nº MDFe:"), h, "N_MDFE", "edtNumMDFe");
    edtData = CampoRotulado(g, 0, 4, QStringLiteral("Data Emissão:"), h, "DATA", "edtData");
    edtData->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    g->addWidget(new QLabel(QStringLiteral("Veículo:")), 1, 0);
    cbxVeiculo = talvex::ui::tela::lista(nullptr, h, "CODVEICULO_PRINCIPAL", m_dados->DSVeiculos,
                                         "CODVEICULO", "PLACA", "cbxVeiculo");
    g->addWidget(cbxVeiculo, 1, 1);
    edtCodCondutor =
        CampoRotulado(g, 1, 2, QStringLiteral("Cód. Cond.:"), h, "CODCONDUTOR", "edtCodCondutor");
    g->addWidget(new QLabel(QStringLiteral("Nome do Condutor:")), 1, 4);
    cbxCondutor = talvex::ui::tela::lista(nullptr, h, "CODCONDUTOR", m_dados->DSCondutores, "CODCONDUTOR",
                                          "NOME", "cbxCondutor");
    g->addWidget(cbxCondutor, 1, 5);

    auto* carrega = new QGroupBox(QStringLiteral("Cidade Carregamento:"));
    auto* gc = new QGridLayout(carrega);
    edtCodCidadeCarrega =
        CampoRotulado(gc, 0, 0, QStringLiteral("Cód. Cidade:"), h, "C_MUN_CARREGA", "edtCodCidadeCarrega");
    cbxCidadeCarrega = talvex::ui::tela::lista(nullptr, h, "C_MUN_CARREGA", m_dados->DSCidades, "CODCIDADE",
                                               "DESCRICAO;UF", "cbxCidadeCarrega");
    gc->addWidget(cbxCidadeCarrega, 0, 2);
    edtUFCarrega = CampoRotulado(gc, 0, 3, QStringLiteral("UF:"), h, "desc_uf_carrega", "edtUFCarrega", true);
    edtCEPCarrega = CampoRotulado(gc, 0, 5, QStringLiteral("CEP:"), h, "CEP_CARREGA", "edtCEPCarrega");
    auto* descarrega = new QGroupBox(QStringLiteral("Cidade Descarregamento:"));
    auto* gd = new QGridLayout(descarrega);
    edtCodCidadeDescarrega = CampoRotulado(gd, 0, 0, QStringLiteral("Cód. Cidade:"), h, "C_MUN_DESCARREGA",
                                           "edtCodCidadeDescarrega");
    cbxCidadeDescarrega = talvex::ui::tela::lista(nullptr, h, "C_MUN_DESCARREGA", m_dados->DSCidades,
                                                  "CODCIDADE", "DESCRICAO;UF", "cbxCidadeDescarrega");
    gd->addWidget(cbxCidadeDescarrega, 0, 2);
    edtUFDescarrega =
        CampoRotulado(gd, 0, 3, QStringLiteral("UF:"), h, "desc_uf_descarregamento", "edtUFDescarrega", true);
    edtCEPDescarrega =
        CampoRotulado(gd, 0, 5, QStringLiteral("CEP:"), h, "CEP_DESCARREGA", "edtCEPDescarrega");
    auto* cidades = new QHBoxLayout;
    cidades->addWidget(carrega);
    cidades->addWidget(descarrega);
    v->addLayout(cidades);

    auto* g2 = new QGridLayout;
    v->addLayout(g2);
    edtValorCarga =
        CampoRotulado(g2, 0, 0, QStringLiteral("Valor Carga:"), h, "V_CARGA", "edtValorCarga", true);
    edtPeso = CampoRotulado(g2, 0, 2, QStringLiteral("Peso KG"), h, "Q_CARGA", "edtPeso");
    edtProduto = CampoRotulado(g2, 0, 4, QStringLiteral("Produto Predominante:"), h, "PRODUTO_PREDOMINANTE",
                               "edtProduto");
    edtNCM = CampoRotulado(g2, 0, 6, QStringLiteral("NCM:"), h, "NCM", "edtNCM");
    edtStatusEnv = CampoRotulado(g2, 1, 0, QStringLiteral("Status MDFe Envio:"), h, "STATUS_MDFE_ENV",
                                 "edtStatusEnv", true);
    edtStatusRet = CampoRotulado(g2, 1, 2, QStringLiteral("Status MDFe Retorno:"), h, "STATUS_MDFE_RET",
                                 "edtStatusRet", true);
    edtProtocolo = CampoRotulado(g2, 1, 4, QStringLiteral("Nº Protocolo de Autorização:"), h, "N_PROT_MDFE",
                                 "edtProtocolo", true);
    edtOperador =
        CampoRotulado(g2, 1, 6, QStringLiteral("Usuário / Data:"), h, "OPERADOR", "edtOperador", true);
    edtDataOperador = talvex::ui::tela::campo(nullptr, h, "DATA_OPERADOR", "edtDataOperador", true);
    g2->addWidget(edtDataOperador, 1, 8);

    // A city or driver box left empty opens its picker.
    for (TDBEdit* caixa : {edtCodCidadeCarrega, edtCodCidadeDescarrega})
        connect(caixa, &QLineEdit::editingFinished, this, [this, caixa] {
            if (!Editando() || !caixa->text().trimmed().isEmpty())
                return;
            m_cidadeEmFoco = caixa;
            TFrmConsCidade picker(m_ctx.Sessao, this);
            if (talvex::registers::ExecucaoEscolha)
                talvex::registers::ExecucaoEscolha(picker);
            else
                picker.exec();
            (caixa == edtCodCidadeCarrega ? cbxCidadeCarrega : cbxCidadeDescarrega)->setFocus();
        });
    connect(edtCodCondutor, &QLineEdit::editingFinished, this, [this] {
        if (!Editando() || !edtCodCondutor->text().trimmed().isEmpty())
            return;
        TFrmConsCondutor picker(this);
        picker.exec();
        cbxCondutor->setFocus();
    });

    pcDetalhes = new QTabWidget;
    pcDetalhes->setObjectName(QStringLiteral("pcDetalhes"));
    v->addWidget(pcDetalhes, 1);
    montarDetalhes();
}

void TfrmEmissaoMDFe::montarDetalhes() {
    grdDocumentos = AbaDeGrade(
        pcDetalhes, QStringLiteral("NFe/CTe"), m_dados->DSDocumentos, "grdDocumentos",
        {{QStringLiteral("N_NFE"), QStringLiteral("Número"), 10},
         {QStringLiteral("CHAVE_NFE"), QStringLiteral("Chave"), 46},
         {QStringLiteral("PESO_BRUTO"), QStringLiteral("Peso Total"), 12},
         {QStringLiteral("TOTAL"), QStringLiteral("Valor Total"), 12}},
        false, this,
        {{&btnIncluirDFe, "btnIncluirDFe", QStringLiteral("Incluir DFe"), [this] { IncluirDocumento(); }},
         {&btnExcluirDFe, "btnExcluirDFe", QStringLiteral("Excluir DFe"), [this] { ExcluirDocumento(); }},
         {&btnImportarXML, "btnImportarXML", QStringLiteral("Importar XML - NFe/CTe..."),
          [this] { ImportarXML(); }},
         {&btnAdicionarSaidas, "btnAdicionarSaidas", QStringLiteral("Adicionar NFe Saídas"),
          [this] { AdicionarSaidas(); }},
         {&btnExcluirSaidas, "btnExcluirSaidas", QStringLiteral("Excluir NFe Saídas"),
          [this] { ExcluirDocumento(); }}});

    // Trailers and route.
    auto* reb = new QWidget;
    pcDetalhes->addTab(reb, QStringLiteral("Reboques e Percurso"));
    auto* hr = new QHBoxLayout(reb);
    auto* vr = new QVBoxLayout;
    hr->addLayout(vr, 3);
    vr->addWidget(new QLabel(QStringLiteral("Adicionar os veículos usados para reboque")));
    grdReboques = Grade(m_dados->DSReboques, "grdReboques",
                        {{QStringLiteral("CODVEICULO_REBOQUE"), QStringLiteral("Cód. Veículo"), 10},
                         {QStringLiteral("PLACA_REBOQUE"), QStringLiteral("Placa"), 10},
                         {QStringLiteral("tara_reboque"), QStringLiteral("Tara"), 8},
                         {QStringLiteral("cap_kg_reboque"), QStringLiteral("Capacidade KG"), 12},
                         {QStringLiteral("cap_m3_reboque"), QStringLiteral("Capacidade M3"), 12}});
    grdReboques->SetReadOnly(true);
    vr->addWidget(grdReboques, 1);
    auto* br = new QHBoxLayout;
    vr->addLayout(br);
    btnIncluirReboque = Botao(br, QStringLiteral("Incluir Reboque"), "btnIncluirReboque");
    btnExcluirReboque = Botao(br, QStringLiteral("Excluir Reboque"), "btnExcluirReboque");
    br->addStretch(1);
    connect(btnIncluirReboque, &QPushButton::clicked, this, &TfrmEmissaoMDFe::IncluirReboque);
    connect(btnExcluirReboque, &QPushButton::clicked, this, [this] {
        talvex::ui::tela::protegido([&] {
            if (Editando() && !m_dados->Reboques().IsEmpty())
                m_dados->Reboques().Delete();
        });
    });
    auto* vp = new QVBoxLayout;
    hr->addLayout(vp, 1);
    vp->addWidget(new QLabel(QStringLiteral("UF de percurso:")));
    grdPercurso =
        Grade(m_dados->DSPercurso, "grdPercurso", {{QStringLiteral("UFPER"), QStringLiteral("UF"), 4}});
    vp->addWidget(grdPercurso, 1);
    btnIncluirUF = new QPushButton(QStringLiteral("Incluir UF"));
    btnIncluirUF->setObjectName(QStringLiteral("btnIncluirUF"));
    vp->addWidget(btnIncluirUF);
    connect(btnIncluirUF, &QPushButton::clicked, this, [this] {
        talvex::ui::tela::protegido([&] {
            if (Editando())
                m_dados->Percurso().Append();
        });
    });

    // Payment.
    auto* pag = new QWidget;
    pcDetalhes->addTab(pag, QStringLiteral("Pagamento"));
    auto* hp = new QHBoxLayout(pag);
    auto* vc = new QVBoxLayout;
    hp->addLayout(vc, 1);
    vc->addWidget(new QLabel(QStringLiteral("Componentes do pagamento")));
    grdComponentes = Grade(m_dados->DSComponentes, "grdComponentes",
                           {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 20},
                            {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12}});
    vc->addWidget(grdComponentes, 1);
    btnIncluirComponente = new QPushButton(QStringLiteral("Incluir Componente"));
    btnIncluirComponente->setObjectName(QStringLiteral("btnIncluirComponente"));
    vc->addWidget(btnIncluirComponente);
    connect(btnIncluirComponente, &QPushButton::clicked, this, [this] {
        talvex::ui::tela::protegido([&] {
            if (Editando()) {
                m_dados->Componentes().Append();
                m_dados->Componentes()
                    .FieldByName(QStringLiteral("DESCRICAO"))
                    .SetAsString(QStringLiteral("Frete"));
            }
        });
    });
    TDataSource* h = m_dados->DSCabecalho;
    auto* gp = new QGridLayout;
    hp->addLayout(gp, 1);
    edtCodCliPagamento =
        CampoRotulado(gp, 0, 0, QStringLiteral("Cód. Cliente:"), h, "CODCLI_PAGAMENTO", "edtCodCliPagamento");
    gp->addWidget(new QLabel(QStringLiteral("Razão Social:")), 1, 0);
    cbxPagador = talvex::ui::tela::lista(nullptr, h, "CODCLI_PAGAMENTO", m_dados->DSClientes, "CODCLI",
                                         "RAZAOSOC", "cbxPagador");
    gp->addWidget(cbxPagador, 1, 1);
    edtValorContrato = CampoRotulado(gp, 2, 0, QStringLiteral("Valor do Contrato:"), h,
                                     "VALOR_CONTRATO_PAGAMENTO", "edtValorContrato");
    edtPIX = CampoRotulado(gp, 3, 0, QStringLiteral("Chave PIX:"), h, "PIX", "edtPIX");
    edtBanco = CampoRotulado(gp, 4, 0, QStringLiteral("Banco:"), h, "CODIGO_BANCO", "edtBanco");
    edtAgencia = CampoRotulado(gp, 5, 0, QStringLiteral("Agência:"), h, "CODIGO_AGENCIA", "edtAgencia");
    gp->addWidget(new QLabel(QStringLiteral("Forma Pagamento: ")), 6, 0);
    auto* formas = new QHBoxLayout;
    rgFormaPagamento = new QButtonGroup(this);
    for (const QString& f : {QStringLiteral("A VISTA"), QStringLiteral("A PRAZO")}) {
        auto* r = new QRadioButton(f);
        formas->addWidget(r);
        rgFormaPagamento->addButton(r);
    }
    gp->addLayout(formas, 6, 1);
    connect(rgFormaPagamento, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        if (Editando())
            m_dados->Cabecalho().FieldByName(QStringLiteral("FORMA_PAGAMENTO")).SetAsString(b->text());
    });
    auto* vpar = new QVBoxLayout;
    hp->addLayout(vpar, 1);
    vpar->addWidget(new QLabel(QStringLiteral("Parcelas")));
    grdParcelas = Grade(m_dados->DSParcelas, "grdParcelas",
                        {{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 8},
                         {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12}});
    vpar->addWidget(grdParcelas, 1);
    btnIncluirParcela = new QPushButton(QStringLiteral("Incluir Parcela"));
    btnIncluirParcela->setObjectName(QStringLiteral("btnIncluirParcela"));
    vpar->addWidget(btnIncluirParcela);
    connect(btnIncluirParcela, &QPushButton::clicked, this, [this] {
        talvex::ui::tela::protegido([&] {
            if (!Editando())
                return;
            const int n = m_dados->Parcelas().RecordCount() + 1;
            m_dados->Parcelas().Append();
            m_dados->Parcelas().FieldByName(QStringLiteral("PARCELA")).SetAsInteger(n);
        });
    });
    m_dados->DSCabecalho->OnDataChange = [this](TDataSource&, TField*) {
        const TDBQuery& c = m_dados->Cabecalho();
        const QString forma = c.Active() && !c.IsEmpty()
                                  ? c.FieldByName(QStringLiteral("FORMA_PAGAMENTO")).AsString()
                                  : QString();
        rgFormaPagamento->setExclusive(false);
        for (QAbstractButton* b : rgFormaPagamento->buttons())
            b->setChecked(b->text() == forma);
        rgFormaPagamento->setExclusive(true);
    };
}

void TfrmEmissaoMDFe::montarConsulta(QWidget* pagina) {
    montarFiltrosELista(pagina, QStringLiteral("Pesquisar por nº MDFe:"),
                        {{QStringLiteral("CODMDFE"), QStringLiteral("Cód. MDFe"), 10},
                         {QStringLiteral("N_MDFE"), QStringLiteral("Nº MDFe"), 10},
                         {QStringLiteral("DATA"), QStringLiteral("Data Emissão"), 18},
                         {QStringLiteral("STATUS_MDFE_ENV"), QStringLiteral("Status"), 40},
                         {QStringLiteral("N_PROT_MDFE"), QStringLiteral("Nº Protocolo"), 18}});
    connect(edtPesquisaNumero, &QLineEdit::textChanged, this, &TfrmEmissaoMDFe::PesquisarLista);
    grdLista->SetMultiSelect(true);
}

QList<QWidget*> TfrmEmissaoMDFe::botoesDeEdicao() const {
    return {btnIncluirDFe, btnExcluirDFe,        btnIncluirReboque, btnExcluirReboque,
            btnIncluirUF,  btnIncluirComponente, btnIncluirParcela};
}

void TfrmEmissaoMDFe::IncluirDocumento() {
    Mostrando(this, [&] { m_dados->IncluirDocumento(); });
    grdDocumentos->setFocus();
}

void TfrmEmissaoMDFe::ExcluirDocumento() {
    talvex::ui::tela::protegido([&] { m_dados->ExcluirDocumento(); });
}

void TfrmEmissaoMDFe::IncluirReboque() {
    if (!Editando())
        return;
    QString placa;
    if (!InputQuery(QStringLiteral("Reboque"), QStringLiteral("Placa"), placa) || placa.trimmed().isEmpty())
        return;
    Mostrando(this, [&] {
        m_dados->Reboques().Append();
        try {
            m_dados->DefinirReboque(placa.trimmed().toUpper());
            m_dados->Reboques().Post();
        } catch (...) {
            m_dados->Reboques().Cancel();
            throw;
        }
    });
}

QString TfrmEmissaoMDFe::pastaImportacao() const {
    return m_ctx.Ini ? m_ctx.Ini->ReadString(QStringLiteral("NFE_XML_MDFE"),
                                             QStringLiteral("PathXML_") + m_ctx.CNPJ, QString())
                     : QString();
}

void TfrmEmissaoMDFe::AdicionarSaidas() {
    if (!Mostrando(this, [&] {
            if (!Editando())
                throw ERegistroInvalido(
                    QStringLiteral("Clique em Incluir ou Alterar antes de adicionar documentos."));
            const QStringList faltam = m_dados->ValidarCabecalho();
            if (!faltam.isEmpty())
                throw ERegistroInvalido(faltam.join(QLatin1Char('\r')) + QLatin1Char('\r'),
                                        QStringLiteral("DATA"));
            if (m_dados->Inserindo())
                m_dados->SalvarEContinuar();
        }))
        return;
    grdDocumentos->setFocus();
    if (AbrirMesaVendas)
        AbrirMesaVendas(*this);
}

void TfrmEmissaoMDFe::abrirDialogo() {
    TfrmMDFe dialogo(*this, this);
    dialogo.exec();
}

bool TfrmEmissaoMDFe::ReceberCondutor(int codCondutor) {
    if (!Editando())
        return false;
    m_dados->Cabecalho().FieldByName(QStringLiteral("CODCONDUTOR")).SetAsInteger(codCondutor);
    return true;
}

bool TfrmEmissaoMDFe::ReceberCidades(const QString&, const QList<int>& codigos) {
    if (!Editando() || codigos.isEmpty())
        return false;
    const char* coluna = m_cidadeEmFoco == edtCodCidadeDescarrega ? "C_MUN_DESCARREGA" : "C_MUN_CARREGA";
    m_dados->Cabecalho().FieldByName(QString::fromLatin1(coluna)).SetAsInteger(codigos.first());
    return true;
}

void TfrmEmissaoMDFe::recarregarVeiculos() {
    Recarregar(m_dados->Veiculos(), m_dados->Conexao(), Editando());
}

void TfrmEmissaoMDFe::recarregarCondutores() {
    Recarregar(m_dados->Condutores(), m_dados->Conexao(), Editando());
}

} // namespace talvex::transport
