#include "transport/cte_dados.h"

#include "data/colunas_cliente.h"
#include "finance/dao_recebimentos.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_reader.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_cte.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace talvex::transport {

const QStringList& SituacoesICMS() {
    static const QStringList l{QStringLiteral("00 - TRIBUTAÇÃO NORMAL ICMS"),
                               QStringLiteral("01 - SIMPLES NACIONAL"),
                               QStringLiteral("20 - TRIBUTAÇÃO COM BC REDUZIDA DO ICMS"),
                               QStringLiteral("40 - ICMS ISENÇÃO"),
                               QStringLiteral("41 - ICMS NÃO TRIBUTADA"),
                               QStringLiteral("51 - ICMS DIFERIDO"),
                               QStringLiteral("60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"),
                               QStringLiteral("90 - ICMS OUTROS"),
                               QStringLiteral("90 - ICMS OUTRA UF")};
    return l;
}

const QStringList& TiposDemaisDoc() {
    static const QStringList l{QStringLiteral("00 - Declaração"), QStringLiteral("10 - Dutoviário"),
                               QStringLiteral("59 - CF-e SAT"), QStringLiteral("65 - NFC-e"),
                               QStringLiteral("99 - Outros")};
    return l;
}

const QStringList& UnidadesCarga() {
    static const QStringList l{QStringLiteral("M3"),      QStringLiteral("KG"),     QStringLiteral("TON"),
                               QStringLiteral("UNIDADE"), QStringLiteral("LITROS"), QStringLiteral("MMBTU")};
    return l;
}

bool CTeAutorizadoOuCancelado(const QString& statusRet) {
    const QString c = CodigoStatus(statusRet);
    return c == QLatin1String("100") || c == QLatin1String("101");
}

namespace {

double numero(const TField& f) {
    return f.IsNull() ? 0 : f.AsFloat();
}

} // namespace

CteDados::CteDados(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, const QString& cnpj,
                   const QString& usuario)
    : m_conexao(conexao), m_empresa(empresa), m_ini(ini), m_cnpj(cnpj), m_usuario(usuario),
      m_dao(std::make_unique<TModeloDAOCTE>(conexao)) {
    NovaConsulta(conexao, m_cabecalho, m_dsCabecalho, DSCabecalho, false);
    NovaConsulta(conexao, m_documentos, m_dsDocumentos, DSDocumentos, false);
    NovaConsulta(conexao, m_componentes, m_dsComponentes, DSComponentes, false);
    NovaConsulta(conexao, m_quantidades, m_dsQuantidades, DSQuantidades, false);
    NovaConsulta(conexao, m_veiculosCTe, m_dsVeiculosCTe, DSVeiculosCTe, false);
    NovaConsulta(conexao, m_demaisDoc, m_dsDemaisDoc, DSDemaisDoc, false);
    NovaConsulta(conexao, m_parcelas, m_dsParcelas, DSParcelas, false);
    NovaConsulta(conexao, m_veiculos, m_dsVeiculos, DSVeiculos, true);
    NovaConsulta(conexao, m_condutores, m_dsCondutores, DSCondutores, true);
    NovaConsulta(conexao, m_cidades, m_dsCidades, DSCidades, true);
    NovaConsulta(conexao, m_clientes, m_dsClientes, DSClientes, true);
    NovaConsulta(conexao, m_cfop, m_dsCFOP, DSCFOP, true);
    NovaConsulta(conexao, m_formas, m_dsFormasPagto, DSFormasPagto, true);
    NovaConsulta(conexao, m_deptos, m_dsDepartamentos, DSDepartamentos, true);
    NovaConsulta(conexao, m_lista, m_dsLista, DSLista, true);
    DSCabecalho->AutoEdit = false;
    m_pessoa = std::make_unique<TDBQuery>(&conexao);
    m_pessoaUpdate = std::make_unique<TDBQuery>(&conexao);
    m_pessoaQuery = std::make_unique<TDBQuery>(&conexao);
    m_recebimentos = std::make_unique<TDBQuery>(&conexao);
    m_recQuery = std::make_unique<TDBQuery>(&conexao);
    FPessoaDAO = std::make_unique<TModeloDAOPessoa>(talvex::registers::ConsultasPessoa{
        &conexao, m_pessoa.get(), m_pessoa.get(), m_pessoaUpdate.get(), m_pessoaQuery.get()});
    FModeloDAORecebimentos = std::make_unique<TModeloDAORecebimentos>(
        talvex::finance::ConsultasRecebimentos{&ini, &conexao, m_recebimentos.get(), m_recQuery.get()});
    FModeloDAORecebimentos->Usuario = usuario;

    AbrirSql(*m_cidades,
             QStringLiteral(R"(select "CODCIDADE", "CODUF", "DESCRICAO", "UF" from public."CADCIDADE" )"
                            R"(order by "DESCRICAO", "UF")"));
    AbrirSql(*m_veiculos, QStringLiteral(R"(select * from public."VEICULOS" order by "PLACA")"));
    AbrirSql(*m_condutores, QStringLiteral(R"(select * from public."CONDUTORES" order by "NOME")"));
    AbrirSql(*m_cfop, QStringLiteral(R"(select "CODCFOP", "NUMCFOP", "DESCRICAO" from public."CADCFOP" )"
                                     R"(order by "DESCRICAO")"));
    // The parties' columns the document carries, never the person's secret ones.
    AbrirSql(*m_clientes, QStringLiteral(R"(select %1 from public."CADCLI" order by "RAZAOSOC")")
                              .arg(talvex::data::ColunasCliente(conexao)));
    AbrirSql(*m_formas, QStringLiteral(R"(select * from public."CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));
    AbrirSql(*m_deptos, QStringLiteral(R"(select * from public."CADDEPTO" order by "DESCRICAO")"));

    TDBQuery& h = *m_cabecalho;
    h.UpdateTable = QStringLiteral(R"("CTE")");
    h.KeyFields = QStringLiteral("CODCTE");
    const auto cidade = [&](const char* nome, const char* chave, const char* coluna, int tamanho) {
        LookupCidade(h, *m_cidades, nome, chave, coluna, tamanho);
    };
    cidade("descMunEnv", "C_MUN_ENV", "DESCRICAO", 40);
    cidade("descUFEnv", "C_MUN_ENV", "UF", 2);
    cidade("desc_mun_carrega", "C_MUN_INI", "DESCRICAO", 40);
    cidade("desc_uf_carrega", "C_MUN_INI", "UF", 2);
    cidade("desc_mun_descarrega", "C_MUN_FIM", "DESCRICAO", 40);
    cidade("desc_uf_descarregamento", "C_MUN_FIM", "UF", 2);

    const auto detalhe = [this](TDBQuery& q, const char* tabela, const char* chave, const char* vinculo) {
        ConfigurarDetalhe(q, tabela, chave, vinculo, [this] { return CodCTe(); });
    };
    detalhe(*m_documentos, "CTE_NFE", "CODCTE_NFE", "CODCTE");
    detalhe(*m_componentes, "CTE_COMPONENTES", "ID_COMPONENTE", "CODCTE");
    detalhe(*m_quantidades, "CTE_INFQ", "ID_INFQ", "CODCTE");
    detalhe(*m_veiculosCTe, "CTE_VEICULOS", "CODCTE_VEICULO", "CODCTE");
    detalhe(*m_demaisDoc, "CTE_DEMAISDOC", "ID_DEMAISDOC", "CODCTE");
    detalhe(*m_parcelas, "VCTOVENDA", "ID_VCTOVENDA", "CODSERV");
    const auto veiculo = [this](const char* nome, const char* coluna, TFieldType tipo) {
        m_veiculosCTe->AddLookupField(QString::fromLatin1(nome), tipo, QStringLiteral("CODVEICULO"),
                                      m_veiculos.get(), QStringLiteral("CODVEICULO"),
                                      QString::fromLatin1(coluna));
    };
    veiculo("placa_reboque_veiculo", "PLACA", TFieldType::ftString);
    veiculo("tara_reboque", "TARA", TFieldType::ftInteger);
    veiculo("cap_kg_reboque", "CAP_KG", TFieldType::ftInteger);
    veiculo("cap_m3_reboque", "CAP_M3", TFieldType::ftInteger);
    m_parcelas->BeforePost = [this](TDataSet& d) {
        const QString tipo = d.FieldByName(QStringLiteral("TIPOPAGTO")).AsString().trimmed();
        d.FieldByName(QStringLiteral("CARTAO"))
            .SetAsString(tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO")
                             ? QStringLiteral("S")
                             : QStringLiteral("N"));
        TField& forma = d.FieldByName(QStringLiteral("CODFORMAPAGTO"));
        if (forma.IsNull())
            forma.SetValue(m_cabecalho->FieldByName(QStringLiteral("CODFORMAPAGTO")).Value());
        d.FieldByName(QStringLiteral("CODCLI"))
            .SetValue(m_cabecalho->FieldByName(QStringLiteral("CODCLI_TOMADOR")).Value());
    };

    AbrirCTe(m_conexao.ExecSQLScalar(QStringLiteral(R"(select max("CODCTE") from "CTE")")).toInt());
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

CteDados::~CteDados() = default;

// ---- header ------------------------------------------------------------------------------------------

int CteDados::CodCTe() const {
    return CodigoCabecalho(*m_cabecalho, QStringLiteral("CODCTE"));
}

bool CteDados::Editando() const {
    return EmEdicao(*m_cabecalho);
}

bool CteDados::Inserindo() const {
    return m_cabecalho->State() == TDataSetState::dsInsert;
}

void CteDados::AbrirCTe(int codCTe) {
    AbrirCabecalho(*m_cabecalho, QStringLiteral("CTE"), QStringLiteral("CODCTE"), codCTe);
    abrirDetalhes();
}

void CteDados::abrirDetalhes() {
    const int cod = CodCTe();
    const auto abrir = [cod](TDBQuery& q, const char* tabela, const char* vinculo, const char* ordem) {
        AbrirDetalhe(q, tabela, vinculo, ordem, cod);
    };
    abrir(*m_documentos, "CTE_NFE", "CODCTE", "N_NFE");
    abrir(*m_componentes, "CTE_COMPONENTES", "CODCTE", "DESCRICAO");
    abrir(*m_quantidades, "CTE_INFQ", "CODCTE", "MEDIDA");
    abrir(*m_veiculosCTe, "CTE_VEICULOS", "CODCTE", "PLACA_VEICULO");
    abrir(*m_demaisDoc, "CTE_DEMAISDOC", "CODCTE", "NUMERO_DOC");
    abrir(*m_parcelas, "VCTOVENDA", "CODSERV", "PARCELA");
}

bool CteDados::LocalizarPorCodigo(int codCTe) {
    if (Editando())
        return false;
    AbrirCTe(codCTe);
    m_conexao.Commit();
    return CodCTe() > 0;
}

void CteDados::Navegar(int passo) {
    if (Editando())
        return;
    const QVariant cod = CodigoVizinho(m_conexao, QStringLiteral("CTE"), QStringLiteral("CODCTE"),
                                       passo <= -2 ? -2 : passo, CodCTe());
    if (!cod.isNull())
        LocalizarPorCodigo(cod.toInt());
}

void CteDados::Incluir() {
    if (Editando())
        return;
    TDBQuery& h = *m_cabecalho;
    h.Append();
    const auto campo = [&h](const char* c) -> TField& { return h.FieldByName(QString::fromLatin1(c)); };
    campo("CODCTE").SetAsInteger(m_dao->GetSequence());
    const QDateTime agora = QDateTime::currentDateTime();
    campo("DATA").SetAsDateTime(
        QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second())));
    campo("DATA_PREV").SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    campo("BASE_ICMS").SetAsFloat(0);
    campo("ALIQ_ICMS").SetAsFloat(0);
    campo("VALOR_ICMS").SetAsFloat(0);
    campo("FORPAG").SetAsString(QStringLiteral("PAGO"));
    campo("TIPO_CTE").SetAsString(QStringLiteral("NORMAL"));
    campo("TIPO_SERV").SetAsString(QStringLiteral("NORMAL"));
    campo("TOMADOR").SetAsString(QStringLiteral("REMETENTE"));
    abrirDetalhes();
}

void CteDados::Alterar() {
    if (!Editando() && CodCTe() > 0)
        m_cabecalho->Edit();
}

QStringList CteDados::ValidarCabecalho() const {
    QStringList linhas;
    const TDBQuery& h = *m_cabecalho;
    if (!h.Active() || h.IsEmpty())
        return linhas;
    const auto codigo = [&h](const char* c) {
        const TField& f = h.FieldByName(QString::fromLatin1(c));
        return !f.IsNull() && f.AsInteger() > 0;
    };
    if (h.FieldByName(QStringLiteral("NUMCFOP")).AsString().trimmed().isEmpty())
        linhas << QStringLiteral("Informe o CFOP!");
    static const struct {
        const char* coluna;
        const char* mensagem;
    } codigos[] = {{"C_MUN_ENV", "Informe o Cidade de Emissão do CTe!"},
                   {"C_MUN_INI", "Informe o Cidade de Início da Prestação!"},
                   {"C_MUN_FIM", "Informe o Cidade de Término da Prestação!"},
                   {"CODCLI_REMETENTE", "Informe o Remetente!"},
                   {"CODCLI_DEST", "Informe o Destinatário!"}};
    for (const auto& c : codigos)
        if (!codigo(c.coluna))
            linhas << QString::fromUtf8(c.mensagem);
    if (numero(h.FieldByName(QStringLiteral("FATOR_ADEME"))) == 0)
        linhas << QStringLiteral("Informe o Fator Ademe!");
    if (numero(h.FieldByName(QStringLiteral("FATOR_FRETE_PESO"))) == 0)
        linhas << QStringLiteral("Informe o Fator Peso!");
    return linhas;
}

void CteDados::carimbarESalvar() {
    TDBQuery& h = *m_cabecalho;
    h.UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    try {
        TField& n = h.FieldByName(QStringLiteral("N_CTE"));
        // A typed number stays; an empty one is the next, drawn under the lock that the commit releases.
        if (n.IsNull() || n.AsInteger() <= 0)
            n.SetAsInteger(m_dao->ProximoNumero(SomenteNumeros(m_cnpj)));
        h.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario.left(40));
        h.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        h.Post();
        PostarEmEdicao({m_documentos.get(), m_componentes.get(), m_quantidades.get(), m_veiculosCTe.get(),
                        m_demaisDoc.get(), m_parcelas.get()});
        m_conexao.Commit();
    } catch (...) {
        m_conexao.Rollback();
        throw;
    }
}

void CteDados::Salvar() {
    if (!Editando())
        return;
    carimbarESalvar();
    AbrirCTe(CodCTe());
    m_conexao.Commit();
}

void CteDados::SalvarEContinuar() {
    if (!Editando())
        return;
    carimbarESalvar();
    m_cabecalho->Edit();
}

void CteDados::Cancelar() {
    CancelarEmEdicao({m_documentos.get(), m_componentes.get(), m_quantidades.get(), m_veiculosCTe.get(),
                      m_demaisDoc.get(), m_parcelas.get(), m_cabecalho.get()});
    m_conexao.Rollback();
    const int cod = CodCTe();
    const QVariant existe = m_conexao.ExecSQLScalar(
        QStringLiteral(R"(select "CODCTE" from "CTE" where "CODCTE" = :id)"), {{QStringLiteral("id"), cod}});
    AbrirCTe(!existe.isNull()
                 ? cod
                 : m_conexao.ExecSQLScalar(QStringLiteral(R"(select max("CODCTE") from "CTE")")).toInt());
    m_conexao.Commit();
}

void CteDados::excluirParcelas() {
    const int cod = CodCTe();
    TDBQuery parcelas(&m_conexao);
    parcelas.SQL.SetText(
        QStringLiteral(R"(select distinct "PARCELA" from "VCTOVENDA" where "CODSERV" = :cod order by 1)"));
    parcelas.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
    parcelas.Open();
    QList<int> lista;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next())
        lista << int(parcelas.Fields(0).AsInteger());
    parcelas.Close();
    // The cash, bank and cheque movements of each instalment go first.
    for (int p : lista)
        FModeloDAORecebimentos->Estorno(TOrigemRecebimento::orServico, cod, p);
    m_conexao.ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "CODSERV" = :cod)"),
                      {{QStringLiteral("cod"), cod}});
}

void CteDados::Excluir() {
    const int cod = CodCTe();
    if (Editando() || cod <= 0)
        return;
    // What stands at the authority, or may, is kept: the database's rule, asked under the row's lock.
    const auto conferir = [&] {
        const QString motivo = m_dao->MotivoNaoExcluir(cod);
        if (!motivo.isEmpty())
            throw ERegistroInvalido(motivo);
    };
    const QString chave = QStringLiteral("CODCTE");
    ExcluirNaTransacao(
        m_conexao,
        [&] {
            StatusSobTrava(m_conexao, QStringLiteral("CTE"), QStringLiteral("STATUS_CTE_RET"), chave, cod);
            conferir();
            ApagarLinhas(m_conexao,
                         {"CTE_NFE", "CTE_VEICULOS", "CTE_COMPONENTES", "CTE_INFQ", "CTE_DEMAISDOC"}, chave,
                         cod);
            excluirParcelas();
            ApagarLinhas(m_conexao, {"CTE"}, chave, cod);
        },
        [&] { AbrirCTe(cod); });
    Navegar(-1);
    if (CodCTe() == 0)
        Navegar(2);
    if (CodCTe() == 0)
        AbrirCTe(0);
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

// ---- detail rows -------------------------------------------------------------------------------------

void CteDados::PrepararDetalhe() {
    if (!Editando())
        throw ERegistroInvalido(
            QStringLiteral("Clique em Incluir ou Alterar antes de adicionar itens ao CTe."));
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    if (Inserindo())
        SalvarEContinuar();
}

void CteDados::postarDetalhe(TDBQuery& q) {
    if (!Editando())
        return;
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty()) {
        if (AvisoCabecalho)
            AvisoCabecalho(faltam);
    } else if (Inserindo()) {
        SalvarEContinuar();
    }
    if (EmEdicao(q))
        q.Post();
}

void CteDados::PostarComponente() {
    postarDetalhe(*m_componentes);
    RecalcularTotais(true, false);
}

void CteDados::PostarQuantidade() {
    postarDetalhe(*m_quantidades);
    RecalcularTotais(false, true);
}

void CteDados::ExcluirComponente() {
    TDBQuery& q = *m_componentes;
    if (!Editando() || !q.Active() || q.IsEmpty())
        return;
    q.Delete();
    RecalcularTotais(true, false);
}

void CteDados::ExcluirQuantidade() {
    TDBQuery& q = *m_quantidades;
    if (!Editando() || !q.Active() || q.IsEmpty())
        return;
    q.Delete();
    RecalcularTotais(false, true);
}

void CteDados::ExcluirDocumento() {
    TDBQuery& d = *m_documentos;
    if (!Editando() || !d.Active() || d.IsEmpty())
        return;
    if (d.State() == TDataSetState::dsInsert) {
        d.Cancel();
        return;
    }
    d.Delete();
    RecalcularTotais();
}

void CteDados::atualizarQuantidades() {
    TDBQuery& q = *m_quantidades;
    TDBQuery& h = *m_cabecalho;
    const auto linha = [&q](const char* medida, const char* unidade, double quantidade) {
        if (q.Locate(QStringLiteral("MEDIDA"), QString::fromLatin1(medida)))
            q.Edit();
        else
            q.Append();
        q.FieldByName(QStringLiteral("UNIDADE")).SetAsString(QString::fromLatin1(unidade));
        q.FieldByName(QStringLiteral("MEDIDA")).SetAsString(QString::fromLatin1(medida));
        q.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(quantidade);
        q.Post();
    };
    if (EmEdicao(q))
        q.Post();
    linha("PESO", "KG", numero(h.FieldByName(QStringLiteral("Q_CARGA"))));
    linha("VOLUMES", "UNIDADE", numero(h.FieldByName(QStringLiteral("QTDE_VOLUME_CARGA"))));
}

void CteDados::atualizarComponentes() {
    TDBQuery& c = *m_componentes;
    TDBQuery& h = *m_cabecalho;
    const auto linha = [&c](const QString& descricao, double valor) {
        if (c.Locate(QStringLiteral("DESCRICAO"), descricao))
            c.Edit();
        else
            c.Append();
        c.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
        c.FieldByName(QStringLiteral("VALOR")).SetAsFloat(Arredondar2(valor));
        c.Post();
    };
    if (EmEdicao(c))
        c.Post();
    linha(QStringLiteral("Frete Peso"), numero(h.FieldByName(QStringLiteral("Q_CARGA"))) *
                                            numero(h.FieldByName(QStringLiteral("FATOR_FRETE_PESO"))));
    linha(QStringLiteral("Ademe"), numero(h.FieldByName(QStringLiteral("V_CARGA"))) *
                                       numero(h.FieldByName(QStringLiteral("FATOR_ADEME"))));
}

void CteDados::RecalcularTotais(bool quantidades, bool componentes) {
    if (!Editando())
        return;
    const int cod = CodCTe();
    m_dao->AtualizarTotalizadores(cod, *m_cabecalho);
    if (quantidades)
        atualizarQuantidades();
    if (componentes)
        atualizarComponentes();
    m_dao->AtualizarImpostos(cod, *m_cabecalho);
}

int CteDados::AdicionarVendas(const QList<int>& codVendas) {
    if (!Editando())
        return 0;
    PrepararDetalhe();
    int n = 0;
    TDBQuery venda(&m_conexao);
    venda.SQL.SetText(QStringLiteral(
        R"(select "NF", "CHAVE", "TOTAL", "PESOB", "PESOL" from "VENDAS" where "CODVENDA" = :cod)"));
    TDBQuery& d = *m_documentos;
    for (int cod : codVendas) {
        venda.Close();
        venda.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
        venda.Open();
        if (venda.IsEmpty())
            continue;
        bool ok = false;
        const int nf = venda.FieldByName(QStringLiteral("NF")).AsString().trimmed().toInt(&ok);
        if (!ok || nf <= 0)
            throw ERegistroInvalido(
                QStringLiteral("A venda %1 não tem NFe emitida: emita a NFe antes de adicioná-la ao CTe.")
                    .arg(cod));
        const double total = venda.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        // The gross weight the sale's NF-e carries; the net one when no gross weight was typed.
        const double bruto = venda.FieldByName(QStringLiteral("PESOB")).AsFloat();
        const double peso = bruto > 0 ? bruto : venda.FieldByName(QStringLiteral("PESOL")).AsFloat();
        d.Append();
        d.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(cod);
        d.FieldByName(QStringLiteral("N_NFE")).SetAsInteger(nf);
        d.FieldByName(QStringLiteral("CHAVE_NFE"))
            .SetAsString(SomenteNumeros(venda.FieldByName(QStringLiteral("CHAVE")).AsString()));
        d.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(total);
        d.FieldByName(QStringLiteral("PESO_BRUTO")).SetAsFloat(peso);
        d.Post();
        ++n;
    }
    // As after an import: the cargo totals, its quantities and the factor components follow the documents.
    if (n > 0)
        RecalcularTotais();
    return n;
}

// ---- imports -----------------------------------------------------------------------------------------

QString CteDados::PastaImportacao() const {
    return m_ini.ReadString(QStringLiteral("NFE_XML_CTE"), QStringLiteral("PathXML_") + m_cnpj, QString());
}

bool CteDados::pessoaPorDocumento(const QString& documento, int& codCli, int& codCidade) {
    const QString digitos = SomenteNumeros(documento);
    if (digitos.isEmpty())
        return false;
    FPessoaDAO->ConsultarPorCpfCnpj(digitos);
    TDBQuery& p = *m_pessoa;
    if (p.IsEmpty())
        return false;
    codCli = int(p.FieldByName(QStringLiteral("CODCLI")).AsInteger());
    codCidade = int(p.FieldByName(QStringLiteral("CODCIDADE")).AsInteger());
    return true;
}

void CteDados::padroesICMS() {
    TDBQuery& h = *m_cabecalho;
    if (m_ini.ReadInteger(QStringLiteral("CRTCTE"), QStringLiteral("Tributacao_") + m_cnpj, 0) == 2) {
        h.FieldByName(QStringLiteral("CST_ICMS")).SetAsString(SituacoesICMS().at(0));
        h.FieldByName(QStringLiteral("ALIQ_ICMS")).SetAsFloat(12);
    } else {
        h.FieldByName(QStringLiteral("CST_ICMS")).SetAsString(SituacoesICMS().at(1));
    }
}

bool CteDados::cabecalhoCompletoPara(const QString& arquivo, ResultadoImportacao& r) {
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (faltam.isEmpty())
        return true;
    r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": ") + faltam.join(QLatin1Char(' '));
    return false;
}

void CteDados::importarNFe(const QString& arquivo, ResultadoImportacao& r) {
    TNFe nota;
    if (!LerNFeParaImportar(arquivo, m_empresa, nota, r))
        return;
    TDBQuery& h = *m_cabecalho;
    // A party not yet registered becomes a person; the search then finds it.
    const auto parte = [&](const QString& documento, TTipoCliente tipo, int& cod, int& cidade) {
        if (!pessoaPorDocumento(documento, cod, cidade)) {
            FPessoaDAO->CadastrarCliente(nota, tipo);
            if (!pessoaPorDocumento(documento, cod, cidade))
                throw ERegistroInvalido(
                    QStringLiteral("A pessoa de CPF/CNPJ %1 não pôde ser cadastrada.").arg(documento));
            AbrirSql(*m_clientes, m_clientes->SQL.Text());
        }
    };
    try {
        int cod = 0, cidade = 0;
        parte(nota.Emit.CNPJCPF, TTipoCliente::tcEmitente, cod, cidade);
        h.FieldByName(QStringLiteral("CODCLI_REMETENTE")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("CODCLI_TOMADOR")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_ENV")).SetAsInteger(cidade);
        h.FieldByName(QStringLiteral("C_MUN_INI")).SetAsInteger(cidade);
        parte(nota.Dest.CNPJCPF, TTipoCliente::tcDestinatario, cod, cidade);
        h.FieldByName(QStringLiteral("CODCLI_DEST")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_FIM")).SetAsInteger(cidade);
    } catch (const ERUVeException& e) {
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": ") + e.Message();
        return;
    }
    if (!cabecalhoCompletoPara(arquivo, r))
        return;
    if (Inserindo()) {
        SalvarEContinuar();
        padroesICMS();
        if (nota.Det.Count() > 0)
            h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE"))
                .SetAsString(nota.Det[0]->Prod.xProd.left(60));
    }
    double peso = 0;
    qint64 volumes = 0;
    for (int i = 0; i < nota.Transp.Vol.Count(); ++i) {
        peso += nota.Transp.Vol[i]->pesoB.toDouble();
        volumes += nota.Transp.Vol[i]->qVol;
    }
    QString chave = SomenteNumeros(nota.procNFe().chNFe);
    if (chave.isEmpty())
        chave = SomenteNumeros(nota.infNFe.ID);
    TDBQuery& d = *m_documentos;
    d.Append();
    d.FieldByName(QStringLiteral("N_NFE")).SetAsInteger(nota.Ide.nNF);
    d.FieldByName(QStringLiteral("CHAVE_NFE")).SetAsString(chave);
    d.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(nota.Total.ICMSTot.vNF.toDouble());
    d.FieldByName(QStringLiteral("PESO_BRUTO")).SetAsFloat(peso);
    d.FieldByName(QStringLiteral("QTDE_VOLUMES")).SetAsInteger(int(volumes));
    d.Post();
    ++r.Importados;
}

void CteDados::importarCTe(const QString& arquivo, ResultadoImportacao& r) {
    RUVeCTe::TCTe cte;
    try {
        RUVeCTe::TCTeXmlReader leitor(&cte);
        leitor.Arquivo = LerArquivo(arquivo);
        leitor.LerXml();
    } catch (const std::exception& e) {
        r.Avisos << QStringLiteral("%1: não foi possível ler o CTe (%2).")
                        .arg(NomeArquivo(arquivo), QString::fromUtf8(e.what()));
        return;
    }
    if (cte.procCTe->cStat != 100)
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": CTe deve estar Autorizada!");
    TDBQuery& h = *m_cabecalho;
    const QString cfop = QString::number(cte.ide->CFOP);
    if (cfop.size() == 4)
        h.FieldByName(QStringLiteral("NUMCFOP")).SetAsString(cfop.left(1) + QLatin1Char('.') + cfop.right(3));
    int cod = 0, cidade = 0;
    if (pessoaPorDocumento(cte.rem->CNPJCPF, cod, cidade)) {
        h.FieldByName(QStringLiteral("CODCLI_REMETENTE")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_ENV")).SetAsInteger(cidade);
        h.FieldByName(QStringLiteral("C_MUN_INI")).SetAsInteger(cidade);
    }
    if (pessoaPorDocumento(cte.dest->CNPJCPF, cod, cidade)) {
        h.FieldByName(QStringLiteral("CODCLI_DEST")).SetAsInteger(cod);
        h.FieldByName(QStringLiteral("C_MUN_FIM")).SetAsInteger(cidade);
    }
    if (pessoaPorDocumento(cte.receb->CNPJCPF, cod, cidade))
        h.FieldByName(QStringLiteral("CODCLI_RECEBEDOR")).SetAsInteger(cod);
    if (pessoaPorDocumento(cte.exped->CNPJCPF, cod, cidade))
        h.FieldByName(QStringLiteral("CODCLI_EXPEDIDOR")).SetAsInteger(cod);
    if (!cabecalhoCompletoPara(arquivo, r))
        return;
    if (Inserindo()) {
        SalvarEContinuar();
        padroesICMS();
    }
    const RUVeCTe::TInfCarga& carga = *cte.infCTeNorm->infCarga;
    h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE")).SetAsString(carga.proPred.left(60));
    double peso = 0;
    qint64 volumes = 0;
    for (int i = 0; i < carga.infQ->Count(); ++i) {
        const QString medida = carga.infQ->operator[](i)->tpMed.trimmed().toUpper();
        const double q = carga.infQ->operator[](i)->qCarga.toDouble();
        if (medida == QLatin1String("PESO"))
            peso += q;
        else if (medida == QLatin1String("VOLUMES"))
            volumes += qint64(std::trunc(q));
    }
    QString chave = SomenteNumeros(cte.procCTe->chCTe);
    if (chave.isEmpty())
        chave = SomenteNumeros(cte.infCTe->Id);
    TDBQuery& d = *m_documentos;
    d.Append();
    d.FieldByName(QStringLiteral("N_NFE")).SetAsInteger(cte.ide->nCT);
    d.FieldByName(QStringLiteral("CHAVE_NFE")).SetAsString(chave);
    d.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(carga.vCarga.toDouble());
    d.FieldByName(QStringLiteral("PESO_BRUTO")).SetAsFloat(peso);
    d.FieldByName(QStringLiteral("QTDE_VOLUMES")).SetAsInteger(int(volumes));
    d.Post();
    ++r.Importados;
}

ResultadoImportacao CteDados::ImportarXML(const QStringList& arquivos,
                                          const std::function<void(int, int)>& progresso) {
    ResultadoImportacao r;
    if (arquivos.isEmpty())
        return r;
    if (!Editando())
        throw ERegistroInvalido(QStringLiteral("Clique em Incluir ou Alterar antes de importar documentos."));
    for (int i = 0; i < arquivos.size(); ++i) {
        if (progresso)
            progresso(i + 1, int(arquivos.size()));
        const QString chave = SomenteNumeros(arquivos[i]).right(44);
        if (chave.mid(20, 2) == QLatin1String("57"))
            importarCTe(arquivos[i], r);
        else
            importarNFe(arquivos[i], r);
    }
    RecalcularTotais();
    return r;
}

void CteDados::DefinirVeiculo(const QString& placa) {
    TDBQuery& v = *m_veiculosCTe;
    if (!EmEdicao(v))
        return;
    const QVariant cod = m_veiculos->Lookup(QStringLiteral("PLACA"), placa, QStringLiteral("CODVEICULO"));
    if (cod.isNull())
        throw ERegistroInvalido(QStringLiteral("Veículo de placa \"%1\" não cadastrado.").arg(placa),
                                QStringLiteral("PLACA_VEICULO"));
    v.FieldByName(QStringLiteral("CODVEICULO")).SetAsInteger(cod.toInt());
    // The layout's plate is letters and digits only, seven of them.
    v.FieldByName(QStringLiteral("PLACA_VEICULO"))
        .SetAsString(QString(placa).remove(QLatin1Char('-')).trimmed().left(7));
}

// ---- instalments -------------------------------------------------------------------------------------

bool CteDados::CalcularParcelas(const std::function<bool(const QString&)>& confirmar) {
    if (!Editando())
        throw ERegistroInvalido(
            QStringLiteral("Clique em Incluir ou Alterar antes de calcular as parcelas."));
    TDBQuery& h = *m_cabecalho;
    h.UpdateRecord();
    TDBQuery& p = *m_parcelas;
    if (EmEdicao(p))
        p.Post();
    const bool temParcelas = p.Active() && !p.IsEmpty();
    const TField& forma = h.FieldByName(QStringLiteral("CODFORMAPAGTO"));
    if (forma.IsNull() || forma.AsInteger() <= 0) {
        if (!temParcelas || !confirmar(QStringLiteral(
                                "Nenhuma forma de pagto foi selecionada. Todas as parcelas serão excluídas. "
                                "Confirma?")))
            return false;
        excluirParcelas();
        abrirDetalhes();
        return true;
    }
    if (temParcelas) {
        if (!confirmar(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?")))
            return false;
        excluirParcelas();
        abrirDetalhes();
    }
    const int codForma = int(forma.AsInteger());
    const int qtde =
        m_formas->Lookup(QStringLiteral("CODFORMAPAGTO"), codForma, QStringLiteral("PARC")).toInt();
    const QString tomador =
        m_clientes
            ->Lookup(QStringLiteral("CODCLI"), h.FieldByName(QStringLiteral("CODCLI_TOMADOR")).Value(),
                     QStringLiteral("RAZAOSOC"))
            .toString();
    const TField& dia = h.FieldByName(QStringLiteral("DIAVCTO"));
    const TField& depto = h.FieldByName(QStringLiteral("CODDEPTO"));
    FModeloDAORecebimentos->CalcularParcelas(
        tomador, qtde, codForma, depto.IsNull() ? 0 : int(depto.AsInteger()),
        dia.IsNull() ? 0 : int(dia.AsInteger()), CodCTe(),
        Currency(numero(h.FieldByName(QStringLiteral("V_RECEBER")))),
        h.FieldByName(QStringLiteral("DATA")).AsDateTime(), p, DSParcelas);
    return true;
}

// ---- search ------------------------------------------------------------------------------------------

void CteDados::PesquisarLista(const QDate& inicial, const QDate& final, int numero) {
    TDBQuery& l = *m_lista;
    l.Close();
    QString sql = QStringLiteral(R"(select "CTE".* from "CTE" where "CTE"."CODCTE" > 0)");
    if (inicial.isValid())
        sql += QStringLiteral(R"( and "CTE"."DATA" >= :data_ini)");
    if (final.isValid())
        sql += QStringLiteral(R"( and "CTE"."DATA" < :data_fin)");
    if (numero > 0)
        sql += QStringLiteral(R"( and ("CTE"."N_CTE" = :num or exists (select 1 from "CTE_NFE" n where )"
                              R"(n."CODCTE" = "CTE"."CODCTE" and n."N_NFE" = :num_nfe)))");
    sql += QStringLiteral(R"( order by "CTE"."DATA" desc, "CTE"."N_CTE" desc)");
    l.SQL.SetText(sql);
    if (inicial.isValid())
        l.ParamByName(QStringLiteral("data_ini")).SetAsDateTime(QDateTime(inicial, QTime(0, 0)));
    // The whole last day counts.
    if (final.isValid())
        l.ParamByName(QStringLiteral("data_fin")).SetAsDateTime(QDateTime(final.addDays(1), QTime(0, 0)));
    if (numero > 0) {
        l.ParamByName(QStringLiteral("num")).SetAsInteger(numero);
        l.ParamByName(QStringLiteral("num_nfe")).SetAsInteger(numero);
    }
    l.Open();
    if (!Editando())
        m_conexao.Commit();
}

} // namespace talvex::transport
